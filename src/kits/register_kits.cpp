#include "kits/register_kits.h"

#include "engine/core/builtin_types.h"
#include "kits/scene_loader/loading_screen.h"

namespace kits {

void registerTypes() {
    engine::registerBuiltinTypes();
    engine::registerType<LoadingScreen>("LoadingScreen");
}

}  // namespace kits
