#pragma once

// A runtime whose frame is one physics step, with a ground box and balls to drop on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::test {

inline constexpr float kStep = 0.02f;

class PhysicsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        log().setEcho(false);
        log().clearCapture();
        runtime.setFrameLength(kStep);
    }
    void TearDown() override { log().setEcho(true); }

    // A static box whose top face is at y = 0.
    GameObject& ground() {
        GameObject& g = runtime.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().setSize({40, 1, 40});
        return g;
    }

    GameObject& ball(const char* name, Vec3 at, float radius = 0.5f) {
        GameObject& o = runtime.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().setRadius(radius);
        o.addComponent<Rigidbody>();
        return o;
    }

    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            runtime.frame();
    }

    [[nodiscard]] std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log().lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    Runtime runtime;
};

}  // namespace engine::test
