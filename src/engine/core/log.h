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
// in the data directory once one is opened, and, while the capture is on, kept in memory for
// the reader that turned it on (tests, the scenario runner).
class Log {
  public:
    // A log made for a reader captures; the process's log does not until asked, so that a long
    // session does not keep every line it ever wrote.
    explicit Log(bool capture = true) : capturing_(capture) {}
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

    // Turning the capture off drops what it kept.
    void setCapture(bool on);
    [[nodiscard]] bool capturing() const { return capturing_; }
    [[nodiscard]] const std::vector<LogLine>& lines() const { return capture_; }
    // The last error line and how many there were, kept with the capture on or off: one line,
    // so a long run can still say why it stopped.
    [[nodiscard]] const std::string& lastError() const { return lastError_; }
    [[nodiscard]] size_t errorCount() const { return errorCount_; }
    void clearCapture() { capture_.clear(); }

  private:
    std::vector<LogLine> capture_;
    std::string lastError_;
    size_t errorCount_ = 0;
    bool capturing_;
    std::FILE* file_ = nullptr;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Info;
};

// Sets a log's capture for the life of the scope, then puts back what it was.
class LogCaptureScope {
  public:
    LogCaptureScope(Log& log, bool on) : log_(log), was_(log.capturing()) { log.setCapture(on); }
    ~LogCaptureScope() { log_.setCapture(was_); }
    LogCaptureScope(const LogCaptureScope&) = delete;
    LogCaptureScope& operator=(const LogCaptureScope&) = delete;

  private:
    Log& log_;
    bool was_;
};

// The process's log; its capture starts off.
[[nodiscard]] Log& log();

}  // namespace engine
