#include "game/ads/mervok_logs_handler.h"

#include <string>

#include "engine/core/runtime.h"

namespace game {

void MervokLogsHandler::ShowLog(std::string_view log) {
    engine::Runtime::current().platform().sentEvents().record({std::string(log)});
}

}  // namespace game
