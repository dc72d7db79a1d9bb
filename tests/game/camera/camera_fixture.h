#pragma once

// An orbit camera rig in an empty scene: a target, and a camera object carrying the orbit
// camera and, unless told otherwise, the touch orbit control, with its state read and written
// through the registered fields as a scene file or a scenario would.

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/quat.h"
#include "engine/reflect/registry.h"
#include "game/camera/orbital_camera.h"
#include "game/camera/touch_orbit_cam.h"
#include "game_fixture.h"

namespace game::test {

// Sets an environment variable for the life of the scope, then puts back what it was.
class EnvScope {
  public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvScope() {
        if (was_)
            ::setenv(name_, was_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

  private:
    const char* name_;
    std::optional<std::string> was_;
};

class NoObjects final : public engine::RefResolver {
  public:
    [[nodiscard]] engine::GameObject* findObject(std::string_view) const override {
        return nullptr;
    }
};

class OrbitTest : public GameTest {
  protected:
    // The phone mode whatever the developer's shell says.
    OrbitTest() : phone_("OFFROAD_MOUSE_ORBIT", nullptr) {
        target = &runtime.createObject("Target").transform();
    }

    // A camera at `eye` looking along the Euler angles `euler`, with `setUp` run on the orbit
    // camera before the object is created. Nothing has started yet.
    OrbitalCamera& rig(engine::Vec3 eye, engine::Vec3 euler,
                       const std::function<void(OrbitalCamera&)>& setUp = {},
                       bool withTouch = true) {
        engine::GameObject& object = runtime.createObject("Cam");
        object.setActive(false);
        object.transform().setPosition(eye);
        object.transform().setEulerAngles(euler);
        orbit = &object.addComponent<OrbitalCamera>();
        orbit->Target = engine::Ref<engine::Transform>(target);
        if (withTouch) {
            touch = &object.addComponent<TouchOrbitCam>();
            write(*touch, "m_CameraOrbit", "/Cam");
            touch->setEnabled(false);
        }
        if (setUp) setUp(*orbit);
        object.setActive(true);
        return *orbit;
    }
    // A started camera at 10 units behind the target, looking along +z, without the idle turn.
    OrbitalCamera& still(const std::function<void(OrbitalCamera&)>& setUp = {}) {
        rig({0, 0, -10}, {0, 0, 0}, [&](OrbitalCamera& c) {
            c.AutoRotate = false;
            c.DistanceClamp = {1, 100};
            if (setUp) setUp(c);
        });
        return *orbit;
    }

    static engine::Json read(const engine::Component& c, const char* field) {
        const engine::FieldInfo* info = c.type().field(field);
        EXPECT_NE(info, nullptr) << field;
        return info ? info->read(c) : engine::Json();
    }
    static float number(const engine::Component& c, const char* field) {
        return read(c, field).get<float>();
    }
    static bool flag(const engine::Component& c, const char* field) {
        return read(c, field).get<bool>();
    }
    static engine::Vec3 vec3(const engine::Component& c, const char* field) {
        const engine::Json j = read(c, field);
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    static engine::Quat quat(const engine::Component& c, const char* field) {
        const engine::Json j = read(c, field);
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    void write(engine::Component& c, const char* field, const engine::Json& value) {
        const engine::FieldInfo* info = c.type().field(field);
        ASSERT_NE(info, nullptr) << field;
        struct Scene final : engine::RefResolver {
            explicit Scene(engine::Runtime& r) : runtime(r) {}
            engine::GameObject* findObject(std::string_view path) const override {
                return runtime.activeScene()->find(path);
            }
            engine::Runtime& runtime;
        };
        EXPECT_EQ(info->write(c, value, Scene(runtime)), "") << field;
    }

    engine::Input& input() { return runtime.input(); }
    engine::Transform& cam() { return orbit->transform(); }

    [[nodiscard]] int logCount(const std::string& text) const {
        int n = 0;
        for (const engine::LogLine& line : engine::log().lines())
            n += line.text == text;
        return n;
    }

    EnvScope phone_;
    engine::Transform* target = nullptr;
    OrbitalCamera* orbit = nullptr;
    TouchOrbitCam* touch = nullptr;
};

}  // namespace game::test
