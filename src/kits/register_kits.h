#pragma once

namespace kits {

// Registers every kit's component types; safe to repeat.
void registerTypes();

}  // namespace kits
