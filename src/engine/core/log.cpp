/*
 * Sends a line to up to three places, each with its own condition: the capture, stderr and the
 * open file. Errors are also counted and the latest one kept, whatever those conditions are.
 */
#include "engine/core/log.h"

#include <ctime>

namespace engine {

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::~Log() {
    closeFile();
}

void Log::setCapture(bool on) {
    capturing_ = on;
    if (!on) {
        capture_.clear();
        // Clearing alone would keep the vector's capacity.
        capture_.shrink_to_fit();
    }
}

void Log::write(LogLevel level, std::string_view text) {
    if (capturing_) capture_.push_back({level, std::string(text)});
    if (level == LogLevel::Error) {
        lastError_.assign(text);
        ++errorCount_;
    }
    if (echo_ && level >= echoLevel_) {
        // A string view need not end in a zero byte, so the precision limits what is printed.
        std::fprintf(stderr, "%.*s: %.*s\n", int(levelName(level).size()), levelName(level).data(),
                     int(text.size()), text.data());
    }
    if (file_) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
        std::fprintf(file_, "%s %.*s: %.*s\n", stamp, int(levelName(level).size()),
                     levelName(level).data(), int(text.size()), text.data());
        // Flushed per line, so that a crash does not lose text still in the buffer.
        std::fflush(file_);
    }
}

void Log::openFile(const std::filesystem::path& path) {
    // The old file is closed even if the new one then fails to open, which leaves file output off.
    closeFile();
    // "e": closed on exec, so a program the game starts never holds the log open.
    file_ = std::fopen(path.c_str(), "ae");
    if (!file_) std::fprintf(stderr, "warning: cannot open log file %s\n", path.c_str());
}

void Log::closeFile() {
    if (file_) std::fclose(file_);
    // Nulled so that closing again, as the destructor does, has no effect.
    file_ = nullptr;
}

Log& log() {
    static Log instance(false);
    return instance;
}

}  // namespace engine
