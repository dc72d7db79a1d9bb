#pragma once

// The video-ad network: initialise, then load and show units by identifier, with listener
// callbacks on the main thread. Unset callbacks are skipped.

#include <functional>
#include <string>
#include <string_view>

namespace kits::ads {

enum class VideoInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class VideoLoadError { Initialization, InternalError, InvalidArgument, NoFill, Timeout };
enum class VideoShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class VideoCompletionState { Skipped, Completed };

// Upper-case names as the log writes them: "INTERNAL_ERROR", "NO_FILL", "NOT_READY", ...
[[nodiscard]] std::string_view errorName(VideoInitializationError error);
[[nodiscard]] std::string_view errorName(VideoLoadError error);
[[nodiscard]] std::string_view errorName(VideoShowError error);

struct VideoInitializationListener {
    std::function<void()> onInitializationComplete;
    std::function<void(VideoInitializationError, std::string)> onInitializationFailed;
};

struct VideoLoadListener {
    std::function<void(std::string unit)> onUnitLoaded;
    std::function<void(std::string unit, VideoLoadError, std::string message)> onUnitFailedToLoad;
};

struct VideoShowListener {
    std::function<void(std::string unit, VideoShowError, std::string message)> onShowFailure;
    std::function<void(std::string unit)> onShowStart;
    std::function<void(std::string unit)> onShowClick;
    std::function<void(std::string unit, VideoCompletionState)> onShowComplete;
};

// "video-ad network" in the log: the name the game logs before "Initialization Failed:".
inline constexpr std::string_view videoNetworkName = "VideoAds";

class VideoAds {
  public:
    VideoAds() = delete;
    static void initialize(std::string gameId, bool testMode, VideoInitializationListener listener);
    [[nodiscard]] static bool isInitialized();
    static void load(std::string unit, VideoLoadListener listener);
    // Fails through onShowFailure when the network has not started or the unit is not loaded.
    static void show(std::string unit, VideoShowListener listener);
};

}  // namespace kits::ads
