#pragma once

namespace kits {

// Registers every kit's component types and declares its per-run stores; safe to repeat.
void registerTypes();

}  // namespace kits
