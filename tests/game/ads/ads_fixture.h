/*
 * Lets ad tests run a small boot scene in simulated time and look at what came of it. A BootShape
 * is turned into JSON by bootScene(), and boot() parses and installs it; the accessors that look
 * up components search the running scene, so they are usable only after boot(). Tests steer the
 * outcome through the simulation's settings and the reachability source, then step frames until
 * loads and ads have answered. Results show up in the Probes, the banner states, the recorder's
 * call list and the engine log. The log is shared and not cleared here, so take a mark() before
 * the step under test.
 */
#pragma once

// The boot scene's ad objects (manager, loading overlay, consent) built from scene-file text
// over the simulated networks, two screens whose Probes receive callbacks, and a facade double
// that records which of its operations the facade's own requests reach.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/network_reachability.h"
#include "engine/scene/scene_file.h"
#include "game/ads/admob_handler.h"
#include "game/ads/loading_ads.h"
#include "game/ads/tulvane_ads_manager.h"
#include "game_fixture.h"
#include "kits/ads/ad_simulation.h"

namespace game::test {

using engine::Json;
using kits::ads::AdFormat;

// Records the facade operations it is asked for; has no ads, so every query answers false.
class FacadeRecorder final : public AdmobHandler {
  public:
    // In call order, with queries listed beside commands.
    std::vector<std::string> calls;

    bool LeftBannerReady() override { return note("LeftBannerReady"); }
    void LoadLeftBannerAd() override { note("LoadLeftBannerAd"); }
    void ShowLeftBannerAd() override { note("ShowLeftBannerAd"); }
    void HideLeftBanner() override { note("HideLeftBanner"); }
    bool RightBannerReady() override { return note("RightBannerReady"); }
    void LoadRightBannerAd() override { note("LoadRightBannerAd"); }
    void PlayRightBannAd() override { note("PlayRightBannAd"); }
    void HideRightBanner() override { note("HideRightBanner"); }
    bool MediumBannerReady() override { return note("MediumBannerReady"); }
    void LoadMedBannAd() override { note("LoadMedBannAd"); }
    void ShowMediumBannerAd() override { note("ShowMediumBannerAd"); }
    void HideMediunBanner() override { note("HideMediunBanner"); }
    void IadShowAd() override { note("IadShowAd"); }
    void LoadIntAd() override { note("LoadIntAd"); }
    void IadShowAd_MainMenu() override { note("IadShowAd_MainMenu"); }
    void Load_IAD_Ad_MainMenu() override { note("Load_IAD_Ad_MainMenu"); }
    bool RAD_CanShowAd() override { return note("RAD_CanShowAd"); }
    // Appends the reward's operation name after a space, so a test can tell which callback was
    // passed on. The reward itself is not granted here.
    void ShowRewardedInterstitiaiAd(RewardAfterAd reward) override {
        note("ShowRewardedInterstitiaiAd " + reward.operation());
    }
    bool IRAD_CanShowAd() override { return note("IRAD_CanShowAd"); }
    void RAD_ShowAd(RewardAfterAd reward) override { note("RAD_ShowAd " + reward.operation()); }

  private:
    // Returns false so that a query can record itself and answer "not ready" in one expression.
    bool note(const std::string& call) {
        calls.push_back(call);
        return false;
    }
};

inline void describe(engine::Type<FacadeRecorder>& t) {
    // The recorder describes no fields of its own; the "Loading" reference that bootScene() gives
    // it has to come from this base.
    t.base<AdmobHandler>();
}

// One identifier set as the scene editor fills it: "live-..." or "test-...".
inline Json unitSet(const std::string& set) {
    // The prefix shows which set an identifier came from: unitSet("test") gives "test-rewarded"
    // for RewAdId, where the live set gives "live-rewarded".
    return Json{{"VunoID", set + "-video-game"},
                {"Vuno_IAD_ID", set + "-video-interstitial"},
                {"Vuno_RAD_ID", set + "-video-rewarded"},
                {"AppId", set + "-app"},
                {"LeftSmallBanner", set + "-banner-left"},
                {"RightSmallBanner", set + "-banner-right"},
                {"MediumBannerId", set + "-banner-medium"},
                {"IntAdId", set + "-interstitial"},
                {"MenuIntAdId", set + "-menu-interstitial"},
                {"RewIntAdId", set + "-rewarded-interstitial"},
                {"RewAdId", set + "-rewarded"}};
}

// `testAds` matters only with the real manager, since bootScene() leaves it out for the recorder.
struct BootShape {
    std::string facade = "TulvaneAdsManager";  // or "FacadeRecorder"
    bool testAds = false;
    bool consent = false;
};

inline Json bootScene(const BootShape& shape) {
    // The facade points to the overlay here and the overlay's "handler" points back to /Ads, so
    // the two paths must change together with the object names.
    Json facade = {{"type", shape.facade}, {"Loading", "/Ads/LoadingAds"}};
    if (shape.facade == "TulvaneAdsManager") {
        facade["TestAds"] = shape.testAds;
        facade["ADMOB_ID"] = unitSet("live");
        facade["ADMOB_ID_TestAD"] = unitSet("test");
    }
    Json overlay = {{"name", "LoadingAds"},
                    {"active", false},
                    {"components", Json::array({{{"type", "LoadingAds"}, {"handler", "/Ads"}}})}};
    // Json::array is spelled out because nlohmann/json turns a braced list made up of string-led
    // pairs into an object.
    Json objects = Json::array({
        {{"name", "Ads"}, {"components", Json::array({facade})}, {"children", {overlay}}},
        {{"name", "Screen1"}, {"components", Json::array({{{"type", "Probe"}}})}},
        {{"name", "Screen2"}, {"components", Json::array({{{"type", "Probe"}}})}},
    });
    if (shape.consent)
        objects.push_back(
            {{"name", "Consent"}, {"components", Json::array({{{"type", "GDPRConsentMessage"}}})}});
    return Json{{"objects", objects}};
}

inline std::filesystem::path assetsDirectory() {
    return OFFROAD_SOURCE_ASSETS;
}

class AdsTest : public GameTest {
  protected:
    // `reachability` is initialised before this body runs although it is declared at the end of
    // the class, so the platform gets a valid source. The recorder type is registered here so that
    // boot() can build a scene naming it.
    AdsTest() {
        engine::registerType<FacadeRecorder>("FacadeRecorder");
        // An empty string means the catalogue loaded. EXPECT is used because GoogleTest's ASSERT
        // macros return from the function, which a constructor does not allow.
        EXPECT_EQ(
            kits::ads::loadUnitCatalogue(assetsDirectory() / "ads" / "units.json", settings()), "");
        runtime.platform().setReachabilitySource(reachability);
    }

    [[nodiscard]] kits::ads::AdNetworkSimulation& network() {
        return kits::ads::AdNetworkSimulation::of(runtime);
    }
    [[nodiscard]] kits::ads::AdSimulationSettings& settings() { return network().settings(); }
    // Changes one format and leaves the others alone; the enum's numeric value is the index into
    // `fill`.
    void fill(AdFormat format, bool ok) { settings().fill[size_t(format)].ok = ok; }

    // Installs the scene; the objects have started when this returns.
    void boot(const BootShape& shape = {}) {
        // The JSON is dumped to text and parsed again, so the objects are built by the same path
        // as a real scene file.
        engine::SceneFileResult result =
            engine::parseSceneText(runtime, bootScene(shape).dump(), "Boot.json", "Boot");
        ASSERT_TRUE(result.scene) << result.error;
        runtime.installScene(std::move(result.scene));
    }

    // Game time advances by `seconds` in frames of 10 ms.
    void advance(double seconds) { frames(int(std::lround(seconds * 100)), 0.01); }
    // Long enough for both networks to start and every first load to answer.
    void settle() { advance(0.6); }
    // Long enough for a full-screen ad to be shown, watched and closed, and its reload to answer.
    void watch() { advance(1.5); }

    // Valid only when the shape names the manager as its facade; for a FacadeRecorder scene use
    // recorder().
    [[nodiscard]] TulvaneAdsManager& manager() const {
        return *runtime.findObjectOfType<TulvaneAdsManager>();
    }
    [[nodiscard]] FacadeRecorder& recorder() const {
        return *runtime.findObjectOfType<FacadeRecorder>();
    }
    // The `true` makes the search include inactive objects, which is needed because the overlay
    // starts switched off.
    [[nodiscard]] engine::GameObject& overlayObject() const {
        return runtime.findObjectOfType<LoadingAds>(true)->gameObject();
    }
    [[nodiscard]] Probe& screen(int number) const {
        return *runtime.activeScene()
                    ->find("/Screen" + std::to_string(number))
                    ->getComponent<Probe>();
    }
    [[nodiscard]] Callback notifyOf(int number) const {
        return Callback::bind(screen(number), "Notify");
    }
    [[nodiscard]] kits::ads::BannerVisibility banner(AdFormat slot) {
        return network().banner(slot);
    }

    // Log lines written since `mark` (a line count), at `level`.
    [[nodiscard]] static size_t mark() { return engine::log().lines().size(); }
    // Returns copies of the texts, so the result stays valid while more lines are logged. A `from`
    // at or past the end gives an empty list.
    [[nodiscard]] static std::vector<std::string> linesSince(
        size_t from, engine::LogLevel level = engine::LogLevel::Info) {
        std::vector<std::string> found;
        const std::vector<engine::LogLine>& lines = engine::log().lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].level == level) found.push_back(lines[i].text);
        return found;
    }
    // Counts from the very first line of the log, not from a mark, and needs the whole text and
    // the level to match. Compare the count before and after a step when the same line may have
    // been logged earlier.
    [[nodiscard]] static int count(const std::string& line,
                                   engine::LogLevel level = engine::LogLevel::Info) {
        int n = 0;
        for (const std::string& text : linesSince(0, level))
            n += text == line ? 1 : 0;
        return n;
    }
    [[nodiscard]] static bool loggedExactly(const std::string& line,
                                            engine::LogLevel level = engine::LogLevel::Info) {
        return count(line, level) > 0;
    }

    // Shared with the platform, so a test can change the reachability through this handle while
    // the scene runs.
    std::shared_ptr<engine::SettableReachability> reachability =
        std::make_shared<engine::SettableReachability>();
};

}  // namespace game::test
