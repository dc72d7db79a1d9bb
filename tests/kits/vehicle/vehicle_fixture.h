#pragma once

// A flat test ground and a bus on it: a static box 400 m across with its top at y = 0, and a
// 3-tonne bus (Rigidbody, body BoxCollider, CarController) resting on four wheels at the
// origin, facing +z. Frames are one physics step (0.02 s) long.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kits/register_kits.h"
#include "kits/vehicle/car_controller.h"

namespace kits::test {

inline constexpr int kStepsPerSecond = 50;

class VehicleWorld {
  public:
    VehicleWorld() {
        registerTypes();
        engine::log().setEcho(false);
        engine::log().clearCapture();
        runtime.setFrameLength(0.02f);
        engine::GameObject& ground = runtime.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({400, 1, 400});

        engine::GameObject& bus = runtime.createObject("Bus");
        bus.transform().setPosition({0, 1.6f, 0});
        body = &bus.addComponent<engine::Rigidbody>();
        body->mass = 3000;
        body->centerOfMass = {0, -0.6f, 0};
        auto& shell = bus.addComponent<engine::BoxCollider>();
        shell.setSize({2.4f, 2.0f, 9});
        shell.setCenter({0, 0.6f, 0});
        car = &bus.addComponent<CarController>();
        car->axleCenter = {0, -0.6f, 0};
        car->wheelBase = 5.5f;
    }
    VehicleWorld(const VehicleWorld&) = delete;
    VehicleWorld& operator=(const VehicleWorld&) = delete;
    ~VehicleWorld() { engine::log().setEcho(true); }

    void seconds(float s) {
        for (int i = 0, n = int(s * kStepsPerSecond + 0.5f); i < n; ++i)
            runtime.frame();
    }
    // Lets the bus settle on its springs.
    void settle() { seconds(1); }

    [[nodiscard]] engine::GameObject& bus() const { return car->gameObject(); }
    [[nodiscard]] engine::Vec3 position() const { return bus().transform().position(); }
    [[nodiscard]] engine::Input& input() { return runtime.input(); }

    engine::Runtime runtime;
    engine::Rigidbody* body = nullptr;
    CarController* car = nullptr;
};

}  // namespace kits::test
