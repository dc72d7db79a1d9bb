#pragma once

#include <filesystem>

namespace app {

// The game's log while a run lasts: echoed from errors on (everything when verbose), and
// written to the data directory when there is one, as the game's own log and analytics are.
class LogScope {
  public:
    LogScope(const std::filesystem::path& dataDir, bool verbose);
    ~LogScope();
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

  private:
    bool fileOpen_ = false;
};

}  // namespace app
