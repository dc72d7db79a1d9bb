#pragma once

// Checks shared by the tests of the committed scenes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"
#include "game/register_types.h"

namespace app {

// A committed scene built once for all of a suite's cases; nothing in it runs.
class BuiltSceneContent : public ::testing::Test {
  protected:
    static void buildScene(const std::string& name) {
        game::registerTypes();
        runtime_ = new engine::Runtime({{sceneDirectory()}});
        engine::SceneFileResult built =
            engine::loadSceneFile(*runtime_, runtime_->scenePath(name), name);
        ASSERT_TRUE(built.scene) << built.error;
        scene_ = built.scene.release();
    }
    static void TearDownTestSuite() {
        delete scene_;
        scene_ = nullptr;
        delete runtime_;
        runtime_ = nullptr;
    }

    template <class T>
    static std::vector<T*> everywhere() {
        std::vector<T*> found;
        for (const auto& object : scene_->objects())
            for (T* c : object->getComponents<T>())
                found.push_back(c);
        return found;
    }

    static inline engine::Runtime* runtime_ = nullptr;
    static inline engine::Scene* scene_ = nullptr;
};

// Every field the scene sets reads back as set, lists without an empty element; `runTime`
// names the fields that only the component's own start-up fills.
inline void expectEveryFieldSet(const engine::Component& c, const std::set<std::string>& runTime) {
    SCOPED_TRACE(c.type().name);
    for (const engine::FieldInfo* field : c.type().allFields()) {
        if (runTime.count(field->name)) continue;
        const engine::Json value = field->read(c);
        EXPECT_FALSE(value.is_null()) << field->name;
        if (value.is_array()) {
            EXPECT_FALSE(value.empty()) << field->name;
            for (const engine::Json& element : value)
                EXPECT_FALSE(element.is_null()) << field->name;
        }
    }
}

}  // namespace app
