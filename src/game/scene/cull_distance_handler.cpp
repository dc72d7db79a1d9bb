/*
 * Builds a table of view distances by layer and hands it to the camera on the same object once, at
 * start.
 */
#include "game/scene/cull_distance_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

std::array<float, engine::LayerCullDistances::kLayerCount> CullDistanceHandler::distances() {
    std::array<float, engine::LayerCullDistances::kLayerCount> table{};
    // The index is the layer number; entries not set here, such as layer 5, stay 0.
    table[3] = 170;
    table[6] = 200;
    return table;
}

void CullDistanceHandler::start() {
    if (engine::Camera* camera = gameObject().getComponent<engine::Camera>())
        camera->setLayerCullDistances(distances());
    else
        engine::log().warning("CullDistanceHandler on " + gameObject().path() +
                              ": the object has no Camera");
}

void describe(engine::Type<CullDistanceHandler>&) {}

}  // namespace game
