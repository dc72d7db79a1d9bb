#pragma once

// The inside of the ad network simulation, shared by the kits' sources: the answer queue, the
// tables of live banner views and full-screen handles, the screen, and both networks' and the
// consent kit's state. Kit objects name their entry by id; an id missing from its table means
// the object was destroyed, and its answers are dropped.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/runtime.h"
#include "kits/ads/ad_simulation.h"
#include "kits/ads/ad_types.h"
#include "kits/ads/mobile_ads.h"

namespace kits::ads {

// The first network's error codes, and the texts it gives them when nothing else is said.
namespace ad_error {
inline constexpr int internal = 0;        // "Internal error."
inline constexpr int invalidRequest = 1;  // unknown unit, or a unit of another format
inline constexpr int networkError = 2;    // "Network error."
inline constexpr int noFill = 3;          // "No fill."
inline constexpr int adReused = 4;        // a handle shows once
inline constexpr int alreadyShowing = 5;  // another full-screen ad is on screen
}  // namespace ad_error

// The consent kit's form error codes.
namespace form_error {
inline constexpr int internal = 1;          // "Internal error."
inline constexpr int invalidOperation = 3;  // a form that cannot be shown
}  // namespace form_error

// The given failure's code and message, or the network's own when the knob gave neither.
[[nodiscard]] std::pair<int, std::string> failureOf(const AdSimulationSettings::Outcome& outcome,
                                                    int ownCode, std::string ownMessage);

struct NetworkState;

// Why a first-network load of `unit` fails now, or none when it fills. `accepts` are the
// formats the request can serve; `kind` names them in the error ("a banner").
[[nodiscard]] std::optional<AdError> firstNetworkLoadError(NetworkState& network,
                                                           const std::string& unit,
                                                           std::initializer_list<AdFormat> accepts,
                                                           std::string_view kind);

struct NetworkState : std::enable_shared_from_this<NetworkState> {
    NetworkState(AdNetworkSimulation& owner, engine::Runtime& host)
        : simulation(owner), runtime(host) {}

    [[nodiscard]] AdSimulationSettings& settings() const { return simulation.settings(); }
    [[nodiscard]] double now() const;
    [[nodiscard]] bool reachable() const;
    [[nodiscard]] std::optional<AdFormat> unitFormat(const std::string& unit) const;
    // What the network serves with an ad: response information unless switched off.
    [[nodiscard]] std::optional<ResponseInfo> nextResponse();

    // The answer queue, ordered by (due, request sequence).
    void after(double seconds, std::function<void()> deliver);
    void deliverDue();

    // The format on screen now, who put it there (a handle's id, or a video show's own id),
    // when it closes by itself and how: `close(true)` when the viewer closes it before then.
    struct Screen {
        AdFormat format;
        int owner;
        double closesAt = 0;
        std::function<void(bool early)> close;
    };
    // Leaves the screen without closing (a destroyed handle).
    void leaveScreen(int owner);
    // Closes what `owner` shows, once: the later of a viewer's close and its own end is dropped.
    void closeScreen(int owner, bool early);

    // Dismisses form `id` (one of formsOnScreen) with `choice`, once.
    void dismissForm(int id, AdSimulationSettings::Choice choice);

    struct Banner {
        BannerView* view;  // erased from the table before the view goes away
        std::optional<AdFormat> format;
        AdPosition position;
        bool visible = true;
        std::optional<ResponseInfo> response;
        AdSize size;
        bool loaded = false;  // an ad filled the view
    };
    struct FullScreen {
        FullScreenEvents* events;  // erased from the table before the handle goes away
        AdFormat format;
        std::optional<ResponseInfo> response;
        bool shown = false;
        std::function<void(Reward)> onReward;
    };

    AdNetworkSimulation& simulation;
    engine::Runtime& runtime;
    std::map<std::pair<double, uint64_t>, std::function<void()>> queue;
    uint64_t nextSequence = 0;
    int nextId = 1;
    int responses = 0;

    bool raiseOnMainThread = false;
    bool firstStarted = false;
    std::map<int, Banner> banners;  // by id: a later view has a greater id
    std::map<int, FullScreen> handles;
    std::optional<Screen> screen;

    bool videoStarted = false;
    std::optional<VideoStartRequest> videoStartRequest;
    std::set<std::string> loadedVideoUnits;

    bool consentUpdated = false;
    int consentShown = 0;
    std::set<int> shownForms;
    // Shown consent forms waiting for the user's answer, by id, with their dismissal callback.
    std::map<int, std::function<void(std::optional<FormError>)>> formsOnScreen;
};

}  // namespace kits::ads
