#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace app {

struct HeadlessPlayOptions;

// Runs frames until `done` holds (checked before each frame); empty, or a line saying what did
// not happen within `seconds` of game time (unscaled, so a paused game still times out).
[[nodiscard]] std::string runFramesUntil(engine::Runtime& runtime,
                                         const std::function<bool()>& done, double seconds,
                                         std::string_view what);

// One game, as one player's process runs it: one runtime, one save, the ad networks of the
// run.
class PlaySession {
  public:
    // Empty on success, or why the run cannot start (the ad settings).
    [[nodiscard]] static std::string open(const HeadlessPlayOptions& options,
                                          std::unique_ptr<PlaySession>& out);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }

    // Game time the run has advanced.
    [[nodiscard]] double gameSeconds() const;
    // Quits the game and commits its store: 0, or the exit status of a run that lost writes.
    [[nodiscard]] int finish();

  private:
    PlaySession() = default;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace app
