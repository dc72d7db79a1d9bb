#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view levelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// One line per call, the text exactly as given; written to stderr, to a file
// in the data directory once one is opened, and to an in-memory capture.
class Log {
  public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines below this level are kept in the capture and the file but not echoed.
    void setEchoLevel(LogLevel level) { echoLevel_ = level; }
    void setEcho(bool on) { echo_ = on; }
    // Appends to `path`; a file that cannot be opened is reported once on stderr.
    void openFile(const std::filesystem::path& path);
    void closeFile();

    [[nodiscard]] const std::vector<LogLine>& lines() const { return capture_; }
    void clearCapture() { capture_.clear(); }

  private:
    std::vector<LogLine> capture_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Info;
};

// The process's log.
[[nodiscard]] Log& log();

}  // namespace engine
