#pragma once

namespace engine {

// Registers the runtime's own component types (Transform, UI widgets, ...); safe to repeat.
void registerBuiltinTypes();

}  // namespace engine
