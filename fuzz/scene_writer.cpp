/*
 * Turns a live scene into JSON by walking down from its root objects, and decides whether two such
 * results agree. writeScene hands each root to writeObject, which calls itself for the transform's
 * children, so the nesting of the JSON mirrors the hierarchy. Of the two comparisons, sameJson
 * walks a pair of JSON trees and sameRotations covers the orientations that a caller leaves out
 * through SceneWriteOptions.
 */
#include "scene_writer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/reflect/codec.h"

namespace fuzz {

namespace {

using engine::Json;

Json writeObject(const engine::GameObject& object, const SceneWriteOptions& options) {
    const engine::Transform& transform = object.transform();
    Json j = Json::object();
    j["name"] = object.name();
    j["tag"] = object.tag();
    j["layer"] = object.layer();
    j["active"] = object.activeSelf();
    j["position"] = engine::Codec<engine::Vec3>::toJson(transform.localPosition());
    if (options.rotations)
        j["rotation"] = engine::Codec<engine::Vec3>::toJson(transform.localEulerAngles());
    j["scale"] = engine::Codec<engine::Vec3>::toJson(transform.localScale());
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // The placement above is the transform's; its properties only restate it.
        if (component.get() == &transform) continue;
        Json c = Json::object();
        c["type"] = component->type().name;
        c["enabled"] = component->enabled();
        for (const engine::FieldInfo* field : component->type().allFields())
            c[field->name] = field->read(*component);
        components.push_back(std::move(c));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const engine::Transform* child : transform.children())
        children.push_back(writeObject(child->gameObject(), options));
    j["children"] = std::move(children);
    return j;
}

// The tolerance is relative for large values and absolute below 1. At 1e-4, 2000 and 2000.1 agree
// because 0.1 is under 0.2, and 0 and 0.00005 agree because the scale does not drop under 1.
bool near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

}  // namespace

Json writeScene(const engine::Scene& scene, SceneWriteOptions options) {
    Json objects = Json::array();
    for (const engine::GameObject* root : scene.roots())
        objects.push_back(writeObject(*root, options));
    return Json{{"objects", std::move(objects)}};
}

bool sameJson(const Json& a, const Json& b) {
    // Numbers go before the type check, so an integer 1 and a floating 1.0 still match.
    if (a.is_number() && b.is_number()) return near(a.get<double>(), b.get<double>(), 1e-4);
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // The sizes are known to be equal, so finding each key of a in b also rules out extra keys
        // in b.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameJson(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

bool sameRotations(const engine::Scene& a, const engine::Scene& b) {
    if (a.objects().size() != b.objects().size()) return false;
    for (size_t i = 0; i < a.objects().size(); ++i) {
        const engine::Quat p = a.objects()[i]->transform().localRotation();
        const engine::Quat q = b.objects()[i]->transform().localRotation();
        // A unit quaternion and its negation are the same rotation, hence the absolute value. A
        // dot product of 0.999 is a turn of about 5 degrees. The negated test also refuses NaN.
        const double dot =
            double(p.x) * q.x + double(p.y) * q.y + double(p.z) * q.z + double(p.w) * q.w;
        if (!(std::abs(dot) >= 1 - 1e-3)) return false;
    }
    return true;
}

}  // namespace fuzz
