#pragma once

#include <string_view>

namespace game {

// Named analytics events. Stateless: no instance is needed.
class MervokLogsHandler {
  public:
    MervokLogsHandler() = delete;

    // Sends one event named `log`, unchanged, with no parameters.
    static void ShowLog(std::string_view log);
};

}  // namespace game
