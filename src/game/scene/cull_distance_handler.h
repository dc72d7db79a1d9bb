#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace game {

// View distances per layer for the camera on its object: small props (layer 3) and the
// scenery of layer 6 end before the far plane does.
class CullDistanceHandler final : public engine::Component {
  public:
    // 0 leaves a layer to the camera's far plane.
    [[nodiscard]] static std::array<float, engine::LayerCullDistances::kLayerCount> distances();

    void start() override;
};

void describe(engine::Type<CullDistanceHandler>& t);

}  // namespace game
