// Lines that need a part of the game it does not have yet are refused with this reason.

#include <fmt/format.h>

#include "app/scenario/step.h"

namespace app::scenario {

std::string notAvailable(std::string_view what) {
    return fmt::format("not available yet: {}", what);
}

}  // namespace app::scenario
