#pragma once

// Checks shared by the tests of the committed scenes.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/registry.h"

namespace app {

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
