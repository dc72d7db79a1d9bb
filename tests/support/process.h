#pragma once

// Other programs run from a test: no shell between, so no word of a path or an argument is
// read as anything but itself.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace support {

struct ProcessOptions {
    // The child's environment: this process's unless `inheritEnvironment` is false (then an
    // empty one), with these changes: "NAME=value" sets NAME, a bare "NAME" removes it.
    bool inheritEnvironment = true;
    std::vector<std::string> environment;
    std::filesystem::path workingDir;  // empty: this process's
    bool errIntoOut = false;           // stderr written where stdout goes, in the order written
    int fd3 = -1;                      // given to the child as its descriptor 3
};

// A child started with no input, its stdout and stderr kept in files of its own; killed and
// waited for if it is still running at the end of its scope.
class Process {
  public:
    // A status that is no exit status: the child was still running when the wait gave up.
    static constexpr int kStillRunning = -1000;

    // args[0] is looked up on PATH when it names no folder.
    explicit Process(const std::vector<std::string>& args, const ProcessOptions& options = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Empty once started, else why it did not start.
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] bool running();
    // The exit status once it ends (-1 when a signal ended it or it never started), or
    // kStillRunning after `limit`, when the child is killed.
    int wait(std::chrono::milliseconds limit = std::chrono::minutes(5));
    void kill();

    // What it wrote so far.
    [[nodiscard]] std::string out() const;
    [[nodiscard]] std::string err() const;

  private:
    TempDir files_{"process"};
    pid_t pid_ = 0;
    int status_ = -1;
    std::string failure_;
};

struct ProcessRun {
    int status = -1;  // as Process::wait gives it
    std::string out;
    std::string err;  // or why the program did not start
};

// Runs `args` to its end (killed after five minutes).
[[nodiscard]] ProcessRun runProcess(const std::vector<std::string>& args,
                                    const ProcessOptions& options = {});

// Whether `program` is found on PATH.
[[nodiscard]] bool onPath(std::string_view program);

}  // namespace support
