/*
 * Sets the log's echo level and opens the log file and analytics journal for one scope, then
 * closes them and puts the echo level at Info.
 */
#include "app/play/log_scope.h"

#include <system_error>

#include "app/analytics_command.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "kits/analytics/analytics.h"

namespace app {

LogScope::LogScope(const std::filesystem::path& dataDir, bool verbose) {
    engine::log().setEchoLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
    if (dataDir.empty()) return;
    // With an error code a failed creation doesn't throw, and the files are opened regardless.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::log().openFile(dataDir / kLogFileName);
    kits::analytics::openJournal(dataDir / kAnalyticsFileName);
    fileOpen_ = true;
}

LogScope::~LogScope() {
    engine::log().setEchoLevel(engine::LogLevel::Info);
    // Without a data directory nothing was opened, so nothing is closed.
    if (!fileOpen_) return;
    kits::analytics::closeJournal();
    engine::log().closeFile();
}

}  // namespace app
