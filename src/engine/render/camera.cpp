/*
 * Converts the per-layer distance table to and from JSON, works out how far a layer is drawn, and
 * registers the camera's fields. The table's codec is what lets the private table be registered
 * like a plain number field.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/reflect/type.h"

namespace engine {

Json Codec<LayerCullDistances>::toJson(const LayerCullDistances& table) {
    Json j = Json::array();
    for (float d : table.distances)
        j.push_back(d);
    return j;
}

std::string Codec<LayerCullDistances>::fromJson(LayerCullDistances& out, const Json& j,
                                                const RefResolver& resolver) {
    if (!j.is_array()) return expected(kind(), j);
    if (j.size() != size_t(LayerCullDistances::kLayerCount))
        return "expected 32 distances, one per layer, got " + std::to_string(j.size());
    // Filled on the side and copied to `out` only at the end, so a bad entry halfway leaves the
    // old table whole.
    LayerCullDistances parsed;
    for (size_t i = 0; i < j.size(); ++i) {
        if (std::string error = Codec<float>::fromJson(parsed.distances[i], j[i], resolver);
            !error.empty())
            return "[" + std::to_string(i) + "]: " + error;
        if (parsed.distances[i] < 0)
            return "[" + std::to_string(i) +
                   "]: a distance can't be negative (0 means the far "
                   "clipping plane)";
    }
    out = parsed;
    return {};
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= LayerCullDistances::kLayerCount) return farClipPlane;
    const float own = cull_.distances[size_t(layer)];
    // With a far plane of 1000, an own distance of 50 gives 50, 2000 gives 1000 and 0 gives 1000.
    return own > 0 ? std::min(own, farClipPlane) : farClipPlane;
}

void describe(Type<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("layerCullDistances", &Camera::cull_);
}

}  // namespace engine
