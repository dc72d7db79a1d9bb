/*
 * Runs a child program with its output going to files, so a talkative child cannot block on a full
 * pipe. The constructor spawns it, running() collects its end without blocking, and wait() polls
 * that until a limit. A pid_ of 0 means there is no child left to collect.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace support {

namespace fs = std::filesystem;

namespace {

// "NAME=value" replaces or adds a variable, "NAME=" sets it to nothing, and a bare "NAME" only
// removes it.
std::vector<std::string> childEnvironment(const ProcessOptions& options) {
    std::vector<std::string> environment;
    for (char** e = environ; options.inheritEnvironment && *e; ++e)
        environment.emplace_back(*e);
    for (const std::string& change : options.environment) {
        const std::string name = change.substr(0, change.find('='));
        // Testing for '=' right after the name keeps a change to PATH from also removing PATHEXT.
        std::erase_if(environment, [&name](const std::string& entry) {
            return entry.size() > name.size() && entry[name.size()] == '=' &&
                   entry.starts_with(name);
        });
        if (change.size() > name.size()) environment.push_back(change);
    }
    return environment;
}

// The result points into the given strings, so they must outlive it unchanged. The closing null
// marks the end of the list for the spawn call.
std::vector<char*> pointers(const std::vector<std::string>& words) {
    std::vector<char*> out;
    for (const std::string& word : words)
        out.push_back(const_cast<char*>(word.c_str()));
    out.push_back(nullptr);
    return out;
}

// A child ended by a signal has no exit code and reports -1.
int exitStatus(int waited) {
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
}

}  // namespace

Process::Process(const std::vector<std::string>& args, const ProcessOptions& options) {
    if (args.empty()) {
        failure_ = "no program to run";
        return;
    }
    const std::string out = (files_ / "out").string();
    const std::string err = (files_ / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Actions run in the order they are added: standard output already leads to its file here, so
    // both streams share it.
    if (options.errIntoOut)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (options.fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.fd3, 3);
    if (!options.workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
    const std::vector<std::string> environment = childEnvironment(options);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(environment);
    // Returns the error number directly instead of setting errno.
    const int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        pid_ = 0;
        failure_ = "cannot run " + args[0] + ": " + std::strerror(error);
    }
}

Process::~Process() {
    if (running()) kill();
}

// Clearing pid_ once the child is collected keeps later calls from waiting on or killing a process
// that reuses its number.
bool Process::running() {
    if (pid_ <= 0) return false;
    int waited = 0;
    const pid_t ended = waitpid(pid_, &waited, WNOHANG);
    if (ended == 0) return true;
    status_ = ended == pid_ ? exitStatus(waited) : -1;
    pid_ = 0;
    return false;
}

int Process::wait(std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            // A child over its limit is killed, not left running, despite the name of the value
            // returned.
            kill();
            return kStillRunning;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void Process::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie remains.
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    status_ = -1;
}

std::string Process::out() const {
    return readFile(files_ / "out");
}

std::string Process::err() const {
    return failure_.empty() ? readFile(files_ / "err") : failure_;
}

ProcessRun runProcess(const std::vector<std::string>& args, const ProcessOptions& options) {
    Process process(args, options);
    ProcessRun run;
    // Waiting comes first so that the files are complete when read.
    run.status = process.wait();
    run.out = process.out();
    run.err = process.err();
    return run;
}

bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty entries, as in "/bin::/usr/bin", are skipped.
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace support
