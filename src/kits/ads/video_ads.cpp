// The video-ad network: it must have started before it loads or shows; a unit shows once per
// load.

#include "kits/ads/video_ads.h"

#include "kits/ads/network_state.h"

namespace kits::ads {

namespace {

// `ads init video fail CODE`: 0 internal error, 1 invalid argument, 2 ad blocker detected;
// any other code is an internal error.
VideoInitializationError initializationErrorOf(int code) {
    switch (code) {
        case 1:
            return VideoInitializationError::InvalidArgument;
        case 2:
            return VideoInitializationError::AdBlockerDetected;
        default:
            return VideoInitializationError::InternalError;
    }
}

// The switch has no default, so a compiler can warn when an enumerator is added. InternalError and
// values outside the enum share the text at the end.
std::string initializationMessage(VideoInitializationError error) {
    switch (error) {
        case VideoInitializationError::InvalidArgument:
            return "Invalid game identifier.";
        case VideoInitializationError::AdBlockerDetected:
            return "An ad blocker was detected.";
        case VideoInitializationError::InternalError:
            break;
    }
    return "Internal error.";
}

// The unit catalogue is common to both networks, so a known unit may still belong to the other
// one; this tells them apart.
bool isVideoFormat(AdFormat format) {
    return format == AdFormat::VideoInterstitial || format == AdFormat::VideoRewarded;
}

struct LoadFailure {
    VideoLoadError error;
    std::string message;
};

// The first reason that applies is reported: an unknown unit asked for before the start gives
// Initialization, not InvalidArgument. The format check must precede the fill lookup, which uses
// the format as its index. None means the load fills.
std::optional<LoadFailure> loadFailureOf(const NetworkState& network, const std::string& unit) {
    if (!network.videoStarted)
        return LoadFailure{VideoLoadError::Initialization, "The network has not started."};
    if (!network.reachable()) return LoadFailure{VideoLoadError::InternalError, "Network error."};
    const std::optional<AdFormat> format = network.unitFormat(unit);
    if (!format || !isVideoFormat(*format))
        return LoadFailure{VideoLoadError::InvalidArgument, "Unknown video unit '" + unit + "'."};
    const AdSimulationSettings::Outcome& fill = network.settings().fill[size_t(*format)];
    if (fill.ok) return std::nullopt;
    return LoadFailure{VideoLoadError::NoFill, fill.message.empty() ? "No fill." : fill.message};
}

}  // namespace

// In all three overloads the view points at a string literal, so it stays valid for the whole run.
// "UNKNOWN" is reached by a value that matches no enumerator.
std::string_view errorName(VideoInitializationError error) {
    switch (error) {
        case VideoInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case VideoInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

std::string_view errorName(VideoLoadError error) {
    switch (error) {
        case VideoLoadError::Initialization:
            return "INITIALIZATION";
        case VideoLoadError::InternalError:
            return "INTERNAL_ERROR";
        case VideoLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoLoadError::NoFill:
            return "NO_FILL";
        case VideoLoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view errorName(VideoShowError error) {
    switch (error) {
        case VideoShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case VideoShowError::NotReady:
            return "NOT_READY";
        case VideoShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case VideoShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoShowError::NoConnection:
            return "NO_CONNECTION";
        case VideoShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case VideoShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

void VideoAds::initialize(std::string gameId, bool testMode, VideoInitializationListener listener) {
    NetworkState& network = AdNetworkSimulation::current().state();
    // The request is recorded at once, whatever the outcome; videoStarted has to wait for the
    // delayed answer.
    network.videoStartRequest = VideoStartRequest{std::move(gameId), testMode};
    // Copied, not referenced: the answer follows the settings at the time of the call, even if a
    // knob changes during initSeconds.
    const AdSimulationSettings::Outcome outcome = network.settings().videoInit;
    network.after(network.settings().initSeconds,
                  [&network, outcome, listener = std::move(listener)] {
                      if (outcome.ok) {
                          // Set before the listener runs, so that the listener can call load()
                          // straight away and find the network started. A failure does not touch
                          // the flag.
                          network.videoStarted = true;
                          if (listener.onInitializationComplete)
                              listener.onInitializationComplete();
                          return;
                      }
                      const VideoInitializationError error = initializationErrorOf(outcome.code);
                      std::string message =
                          outcome.message.empty() ? initializationMessage(error) : outcome.message;
                      if (listener.onInitializationFailed)
                          listener.onInitializationFailed(error, message);
                  });
}

bool VideoAds::isInitialized() {
    // False between initialize() and the delivery of its answer, even when that answer will be a
    // success.
    return AdNetworkSimulation::current().state().videoStarted;
}

// The result is settled now and told after the latency. A load asked for just before the network
// starts therefore fails with Initialization, even if the start is delivered while it waits.
void VideoAds::load(std::string unit, VideoLoadListener listener) {
    NetworkState& network = AdNetworkSimulation::current().state();
    std::optional<LoadFailure> failure = loadFailureOf(network, unit);
    network.after(network.settings().latencySeconds,
                  [&network, unit, failure, listener = std::move(listener)] {
                      if (failure) {
                          if (listener.onUnitFailedToLoad)
                              listener.onUnitFailedToLoad(unit, failure->error, failure->message);
                          return;
                      }
                      // Marked as loaded before the listener hears of it, so show() works from
                      // inside onUnitLoaded. Being a set, it holds a unit once: two loads without
                      // a show between them still give one show.
                      network.loadedVideoUnits.insert(unit);
                      if (listener.onUnitLoaded) listener.onUnitLoaded(unit);
                  });
}

// Checks are made at once, but listeners are called from the queue, so the caller is not
// re-entered from within show().
void VideoAds::show(std::string unit, VideoShowListener listener) {
    NetworkState& network = AdNetworkSimulation::current().state();
    const AdSimulationSettings& settings = network.settings();
    const std::optional<AdFormat> format = network.unitFormat(unit);
    std::optional<std::pair<VideoShowError, std::string>> failure;
    // The order matters. A unit can be loaded and then vanish from the catalogue, so the second
    // test also covers a missing format; the last branch needs one to index `open`.
    if (!network.videoStarted)
        failure = {VideoShowError::NotInitialized, "The network has not started."};
    else if (!network.loadedVideoUnits.contains(unit) || !format)
        failure = {VideoShowError::NotReady, "The unit '" + unit + "' is not loaded."};
    else if (network.screen)
        failure = {VideoShowError::AlreadyShowing, "Another full-screen ad is showing."};
    else if (const AdSimulationSettings::Outcome& open = settings.open[size_t(*format)]; !open.ok)
        failure = {VideoShowError::VideoPlayerError,
                   open.message.empty() ? "The video player failed." : open.message};
    // A refused show does not use up the load: after AlreadyShowing or VideoPlayerError the same
    // unit can be shown again without another load.
    if (failure) {
        network.after(0, [unit, failure, onFailure = listener.onShowFailure] {
            if (onFailure) onFailure(unit, failure->first, failure->second);
        });
        return;
    }

    // The load is spent when the show begins, not when it closes, so the unit may be loaded again
    // while its video is still on screen.
    network.loadedVideoUnits.erase(unit);
    // A fresh id for this one show, by which closeScreen can tell it from a later occupant of the
    // screen.
    const int owner = network.nextId++;
    // What a full viewing will report, fixed now; a later change to viewerEarns does not affect a
    // video already running.
    const VideoCompletionState state =
        settings.viewerEarns ? VideoCompletionState::Completed : VideoCompletionState::Skipped;
    // The screen is taken immediately, before onShowStart is delivered, so a second show in the
    // same frame gets AlreadyShowing. Shown at 10 with a view of 5 seconds, it closes at 15. A
    // viewer who closes it sooner gets Skipped even when viewerEarns is set.
    network.screen = NetworkState::Screen{
        *format, owner, network.now() + settings.viewSeconds,
        [unit, state, onComplete = listener.onShowComplete](bool early) {
            if (onComplete) onComplete(unit, early ? VideoCompletionState::Skipped : state);
        }};
    // Queued ahead of the closing: with a view time of 0 both are due at the same moment, and the
    // request sequence then puts the start first.
    network.after(0, [unit, onStart = listener.onShowStart] {
        if (onStart) onStart(unit);
    });
    // The natural end. If the viewer has closed the video by then, `owner` no longer holds the
    // screen and this does nothing, so onShowComplete is not called twice.
    network.after(settings.viewSeconds, [&network, owner] { network.closeScreen(owner, false); });
}

}  // namespace kits::ads
