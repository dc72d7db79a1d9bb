#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/codec.h"

namespace engine {

template <class T>
class Type;

// How far each of the 32 layers is drawn; 0 leaves a layer to the far clipping plane.
struct LayerCullDistances {
    static constexpr int kLayerCount = 32;
    std::array<float, kLayerCount> distances{};
};

// In scene files a list of exactly 32 numbers, none negative, indexed by layer.
template <>
struct Codec<LayerCullDistances> {
    static std::string kind() { return "a list of 32 distances, one per layer"; }
    static Json toJson(const LayerCullDistances& table);
    static std::string fromJson(LayerCullDistances& out, const Json& j, const RefResolver&);
};

// A camera as data; the window's drawing reads it. Distances are world units along the view.
class Camera final : public Component {
  public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras are drawn in increasing depth, the last one on top

    [[nodiscard]] const std::array<float, LayerCullDistances::kLayerCount>& layerCullDistances()
        const {
        return cull_.distances;
    }
    // Replaces the whole table, as the game hands it over.
    void setLayerCullDistances(const std::array<float, LayerCullDistances::kLayerCount>& table) {
        cull_.distances = table;
    }
    // How far objects on `layer` are drawn: the layer's own distance when it is set (above 0)
    // and nearer than the far plane, else the far plane. Layers outside 0..31 get the far plane.
    [[nodiscard]] float cullDistance(int layer) const;

  private:
    friend void describe(Type<Camera>& t);

    LayerCullDistances cull_;
};

void describe(Type<Camera>& t);

}  // namespace engine
