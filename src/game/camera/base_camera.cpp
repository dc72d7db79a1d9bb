/*
 * Gives camera controllers their transform, camera and input axes. The transform and camera are
 * looked up on first use and kept in references, while the axes are read afresh from the current
 * input on each call.
 */
#include "game/camera/base_camera.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace game {

engine::Transform& BaseCamera::ownTransform() {
    // An empty reference triggers the lookup, so derived classes should come through here rather
    // than read m_Transform directly.
    if (!m_Transform) m_Transform = engine::Ref<engine::Transform>(&transform());
    return *m_Transform;
}

float BaseCamera::MouseScrollWheel() const {
    return engine::Input::current().axis(engine::kMouseScrollAxis);
}

float BaseCamera::AxisX() const {
    return engine::Input::current().axis(engine::kMouseXAxis);
}

float BaseCamera::AxisY() const {
    return engine::Input::current().axis(engine::kMouseYAxis);
}

float BaseCamera::KeyAxisX() const {
    return engine::Input::current().axis(engine::kHorizontalAxis);
}

float BaseCamera::KeyAxisY() const {
    return engine::Input::current().axis(engine::kVerticalAxis);
}

engine::Camera* BaseCamera::GetCamera() {
    // A failed search leaves the reference empty, so a camera added later is still found.
    if (!m_Camera) {
        engine::Camera* found = gameObject().getComponent<engine::Camera>();
        if (!found) found = gameObject().getComponentInChildren<engine::Camera>();
        m_Camera = engine::Ref<engine::Camera>(found);
    }
    return m_Camera.get();
}

void describe(engine::Type<BaseCamera>& t) {
    t.field("m_Transform", &BaseCamera::m_Transform).field("m_Camera", &BaseCamera::m_Camera);
}

}  // namespace game
