/*
 * Starts the desktop's opener program for a link and keeps its process id until it has ended. open
 * first collects finished openers, then checks the link, then spawns; a refusal or failed start is
 * logged and leaves no child behind. Nothing here blocks waiting for an opener.
 */
#include "app/window/link_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/reflect/quoted_text.h"

extern char** environ;

namespace app {

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

// Openers still running are left to finish by themselves.
LinkOpener::~LinkOpener() {
    reap();
}

bool LinkOpener::open(const std::string& url) {
    reap();
    if (std::string why = refusedLinkReason(url); !why.empty()) {
        engine::log().warning(
            fmt::format("link not opened: {}: \"{}\"", why, engine::visibleText(url)));
        return false;
    }
    // argv takes writable, null-terminated strings, so both texts are copied into buffers that
    // last until the spawn returns.
    std::vector<char> program(program_.begin(), program_.end());
    program.push_back('\0');
    std::vector<char> link(url.begin(), url.end());
    link.push_back('\0');
    char* argv[] = {program.data(), link.data(), nullptr};
    // The opener outlives the game's files: it gets the standard streams and nothing else open,
    // whoever opened the rest and however.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // Nor does it inherit the game's ignoring of SIGPIPE (display_loss.h).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    // Looks the program up on PATH and returns the error number itself instead of setting errno,
    // hence strerror(error) below.
    const int error = posix_spawnp(&child, program.data(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::log().warning(fmt::format("link not opened: {} could not start ({}): \"{}\"",
                                          program_, std::strerror(error),
                                          engine::visibleText(url)));
        return false;
    }
    children_.push_back(child);
    engine::log().info(
        fmt::format("link handed to {}: \"{}\"", program_, engine::visibleText(url)));
    return true;
}

void LinkOpener::reap() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // With WNOHANG, 0 means still running, so the child stays listed. Its own id means it was
        // collected, and -1 that it cannot be waited for; both drop it from the list.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

engine::Application::UrlOpener urlOpenerFor(std::shared_ptr<LinkOpener> opener) {
    // The handler shares ownership, so the opener lives as long as the handler does. The result is
    // dropped because open has already logged it.
    return [opener = std::move(opener)](const std::string& url) { opener->open(url); };
}

}  // namespace app
