/*
 * Records named events in the capture reached through the current runtime and, while a journal is
 * set, appends each as a line of JSON to a file. The journal is one static object shared by the
 * whole process, and opening another file closes the one before. Events may be logged before,
 * between or after those calls. A journal that fails costs one log line, and later events still
 * reach the capture.
 */
#include "kits/analytics/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/device_clock.h"

namespace kits::analytics {

namespace {

// The process's journal, like the process's log: one file at a time, outliving runtimes.
class Journal {
  public:
    ~Journal() { close(); }

    void open(const std::filesystem::path& file) {
        // Closing also clears failed_, so a new journal can report its own failure; path_ is set
        // before fopen so that the report can name the file.
        close();
        path_ = file;
        file_ = std::fopen(file.c_str(), "ae");  // closed on exec, as the log
        if (!file_) fail(std::strerror(errno));
    }

    void close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        path_.clear();
        failed_ = false;
    }

    // Goes by the path, so a journal whose file failed to open still counts as open; append() then
    // returns at the null file.
    [[nodiscard]] bool isOpen() const { return !path_.empty(); }

    void append(const std::string& line) {
        if (!file_ || failed_) return;
        // Cleared so that a stale value is not reported as the cause of this failure.
        errno = 0;
        if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0)
            fail(errno ? std::strerror(errno) : "write failed");
    }

  private:
    // Logged once per journal: a full disk must not fill the log with the same line.
    void fail(const char* reason) {
        if (failed_) return;
        failed_ = true;
        engine::log().error(
            fmt::format("analytics: cannot write the journal {}: {}; events are "
                        "no longer recorded there",
                        path_.string(), reason));
    }

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

Journal& journal() {
    static Journal instance;
    return instance;
}

}  // namespace

void logEvent(std::string_view name) {
    engine::Runtime& runtime = engine::Runtime::current();
    runtime.platform().sentEvents().record({std::string(name)});
    Journal& j = journal();
    if (!j.isOpen()) return;
    nlohmann::ordered_json entry;
    entry["time"] = engine::formatLocalTime(runtime.deviceClock().now());
    entry["name"] = std::string(name);
    // The replace handler substitutes invalid UTF-8 in a name, where the default would throw.
    j.append(entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void openJournal(const std::filesystem::path& file) {
    journal().open(file);
}

void closeJournal() {
    journal().close();
}

}  // namespace kits::analytics
