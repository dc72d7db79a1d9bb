// The manager's creation and start: the identifier set, survival across scene loads, both
// networks' start-up, the class-wide state of a new run, and the boot scene as shipped.

#include "ads_fixture.h"
#include "game/ads/gdpr_consent_message.h"
#include "kits/ads/mobile_ads.h"
#include "kits/scene_loader/loading_screen.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// One run of the identifier check. The name becomes the suffix of the test's name, and set is the
// prefix that the unit identifiers begin with, so live gives live-banner-right.
struct SetCase {
    const char* name;
    bool testAds;
    std::string set;
};

class IdentifierSet : public AdsTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(IdentifierSet, EveryRequestReadsTheChosenSet) {
    const SetCase& c = GetParam();
    settings().units.clear();  // every load then fails, naming the unit it asked for
    boot({.testAds = c.testAds});
    settle();
    const std::string& s = c.set;
    // The chosen set is read back through the registered field, which checks the choice itself;
    // the expectations below check that the requests really carry it.
    EXPECT_EQ(manager().type().field("ADMOB_IDS")->read(manager()), unitSet(s));
    const auto video = network().videoStartRequest();
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->gameId, s + "-video-game");
    EXPECT_EQ(video->testMode, c.testAds);
    // The part that the banner and rewarded failures share. It stops at the opening quote, so the
    // set's prefix and the unit's own ending complete it, as in unknown ad unit 'live-rewarded'.
    const std::string unknown = "Code: 1, Message: Invalid request: unknown ad unit '";
    EXPECT_TRUE(loggedExactly("Right Banner view failed to load an ad with error : " + unknown + s +
                              "-banner-right'."));
    EXPECT_TRUE(loggedExactly(
        "Banner view failed to load an ad with error : " + unknown + s + "-banner-medium'.",
        LogLevel::Error));
    EXPECT_TRUE(loggedExactly(
        "Rewarded ad failed to load an ad with error : " + unknown + s + "-rewarded'.",
        LogLevel::Error));
    EXPECT_TRUE(loggedExactly("Rewarded interstitial ad failed to load an ad with error : " +
                                  unknown + s + "-rewarded-interstitial'.",
                              LogLevel::Error));
    // The video network words its failures differently and names the unit twice, so both places
    // have to carry the chosen set.
    for (const char* unit : {"-video-rewarded", "-video-interstitial"})
        EXPECT_TRUE(loggedExactly("Error loading Ad Unit: " + s + unit +
                                  " - INVALID_ARGUMENT - Unknown video unit '" + s + unit + "'."))
            << unit;
}

INSTANTIATE_TEST_SUITE_P(Sets, IdentifierSet,
                         ::testing::Values(SetCase{"Live", false, "live"},
                                           SetCase{"Test", true, "test"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, TheFirstNetworkStartsOnTheMainThreadAndItsFirstLoadsGoInOrder) {
    boot();
    EXPECT_TRUE(kits::ads::MobileAds::raiseAdEventsOnMainThread());
    // The mark is taken after boot and before time moves on, so the list holds what is logged in
    // the next 0.15 seconds. It is compared whole: an extra line fails the test just as a changed
    // order does.
    const size_t from = mark();
    advance(0.15);
    EXPECT_EQ(linesSince(from),
              (Lines{"Create  Load banner view.", "Load  Right banner view.",
                     "Loading rewarded interstitial ad.", "Loading rewarded ad."}));
    settle();
    EXPECT_TRUE(manager().RAD_CanShowAd());
    EXPECT_TRUE(manager().IRAD_CanShowAd());
}

TEST_F(AdsTest, AVideoNetworkThatFailsToStartIsLoggedOnceAndItsFallBackFails) {
    // The start fails with error number 2, which the log line below spells as AD_BLOCKER_DETECTED.
    settings().videoInit = {false, 2, ""};
    // With no rewarded ad to be had from the first network, the play call below has to fall back
    // on the video network, which has not started.
    fill(AdFormat::Rewarded, false);
    boot();
    settle();
    EXPECT_EQ(count("VideoAds Initialization Failed: AD_BLOCKER_DETECTED - An ad blocker was "
                    "detected."),
              1);
    EXPECT_FALSE(logged(LogLevel::Info, "Error loading Ad Unit"));
    manager().PlayRewAD(notifyOf(1));
    advance(0.1);
    EXPECT_TRUE(
        loggedExactly("Error showing Ad Unit live-video-interstitial: NOT_INITIALIZED - "
                      "The network has not started."));
    // No ad was shown, so the screen waiting for the reward must not be notified.
    EXPECT_EQ(screen(1).calls, 0);
}

TEST_F(AdsTest, TheManagerAndItsOverlaySurviveSceneLoads) {
    boot();
    settle();
    auto next = std::make_unique<engine::Scene>("Next");
    // The new scene is installed after the manager has settled. The manager must then be found in
    // the kept scene, with its started state still set.
    runtime.installScene(std::move(next));
    advance(0.1);
    ASSERT_NE(runtime.findObjectOfType<AdmobHandler>(), nullptr);
    EXPECT_EQ(runtime.findObjectOfType<AdmobHandler>()->gameObject().scene(), &runtime.keptScene());
    EXPECT_TRUE(manager().isAdmobInitialized);
    manager().PlayIntAd(AdmobHandler::AfterLoading{}, true);
    // At 0.25 seconds the overlay is still up while the ad already shows, and by 0.35 it has gone.
    // A change to the overlay's delay shows up in these two waits.
    advance(0.25);
    EXPECT_TRUE(overlayObject().activeSelf());
    EXPECT_EQ(network().showing(), AdFormat::VideoInterstitial) << "no interstitial was loaded";
    advance(0.1);
    EXPECT_FALSE(overlayObject().activeSelf());
}

// The statuses and flags are static, so they outlive a single manager. They are given values that
// differ from the expected ones, because a skipped reset would otherwise go unnoticed.
TEST_F(AdsTest, ANewRunStartsWithNothingLoadedAndNothingPending) {
    // What an earlier run in this process left behind.
    AdmobHandler::Mediumstatus = AdsStatus::Loaded;
    AdmobHandler::smallBanneRightstatus = AdsStatus::NoInventory;
    AdmobHandler::smallBannerleftStatus = AdsStatus::Loading;
    TulvaneAdsManager::isMediumBannerLoaded = true;
    TulvaneAdsManager::RightSmallBannerLoaded = true;
    TulvaneAdsManager::LeftSmallBannerLoaded = true;
    // The callbacks are bound to a real receiver before boot, so finding them dead afterwards
    // cannot mean that they were empty all along.
    Probe& earlier = make<Probe>("EarlierScreen");
    TulvaneAdsManager::NotifyReward = Callback::bind(earlier, "Notify");
    LoadingAds::Notify = Callback::bind(earlier, "Notify");

    boot();
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::NotLoaded);
    EXPECT_EQ(AdmobHandler::smallBanneRightstatus, AdsStatus::NotLoaded);
    EXPECT_EQ(AdmobHandler::smallBannerleftStatus, AdsStatus::NotLoaded);
    EXPECT_FALSE(TulvaneAdsManager::isMediumBannerLoaded);
    EXPECT_FALSE(TulvaneAdsManager::RightSmallBannerLoaded);
    EXPECT_FALSE(TulvaneAdsManager::LeftSmallBannerLoaded);
    EXPECT_TRUE(TulvaneAdsManager::NotifyReward.isDead());
    EXPECT_TRUE(LoadingAds::Notify.isDead());
    EXPECT_EQ(manager().type().field("a")->read(manager()), Json(0));
}

TEST_F(AdsTest, KitAnswersForAManagerThatIsGoneAreDropped) {
    boot();
    // The manager goes straight after boot, before the time in which its first loads are logged.
    // The second that follows gives late answers room to arrive.
    runtime.destroy(manager().gameObject());
    advance(1);
    EXPECT_FALSE(logged(LogLevel::Info, "banner"));
    EXPECT_FALSE(logged(LogLevel::Info, "rewarded"));
}

// The unit fields of an identifier set and the format the catalogue must give each.
const std::pair<const char*, AdFormat> kUnitFields[] = {
    {"Vuno_IAD_ID", AdFormat::VideoInterstitial},
    {"Vuno_RAD_ID", AdFormat::VideoRewarded},
    {"LeftSmallBanner", AdFormat::BannerLeft},
    {"RightSmallBanner", AdFormat::BannerRight},
    {"MediumBannerId", AdFormat::BannerMedium},
    {"IntAdId", AdFormat::Interstitial},
    {"MenuIntAdId", AdFormat::MenuInterstitial},
    {"RewIntAdId", AdFormat::RewardedInterstitial},
    {"RewAdId", AdFormat::Rewarded},
};

TEST_F(AdsTest, TheShippedBootSceneWiresTheAdObjectsAndEveryUnitIsInTheCatalogue) {
    engine::SceneFileResult result =
        engine::loadSceneFile(runtime, assetsDirectory() / "scenes" / "Boot.json", "Boot");
    ASSERT_TRUE(result.scene) << result.error;
    runtime.installScene(std::move(result.scene));

    TulvaneAdsManager& ads = manager();
    EXPECT_TRUE(ads.TestAds);
    // The argument lets the search find an inactive object, which the overlay is, as checked
    // below.
    LoadingAds* overlay = runtime.findObjectOfType<LoadingAds>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(ads.Loading.get(), &overlay->gameObject());
    EXPECT_EQ(overlay->handler.get(), &ads);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_NE(runtime.findObjectOfType<GDPRConsentMessage>(), nullptr);
    ASSERT_NE(runtime.findObjectOfType<kits::LoadingScreen>(), nullptr);
    EXPECT_EQ(runtime.findObjectOfType<kits::LoadingScreen>()->sceneName, "MainMenu");

    const engine::TypeInfo& type = ads.type();
    // Both sets are checked whichever one TestAds chooses, so that flipping the flag cannot bring
    // up a unit the catalogue lacks.
    for (const char* set : {"ADMOB_ID", "ADMOB_ID_TestAD"}) {
        const Json units = type.field(set)->read(ads);
        // VunoID has no entry in kUnitFields, so it is checked just for being filled in.
        EXPECT_NE(units["VunoID"], "");
        for (const auto& [field, format] : kUnitFields) {
            const std::string unit = units[field].get<std::string>();
            auto it = settings().units.find(unit);
            // A missing unit ends the test here, because the next line reads through the iterator.
            ASSERT_NE(it, settings().units.end()) << set << "." << field << " " << unit;
            EXPECT_EQ(it->second, format) << set << "." << field;
        }
    }
    // Two sets that were copies of each other would pass the checks above, so they are also
    // compared as a whole.
    EXPECT_NE(type.field("ADMOB_ID")->read(ads), type.field("ADMOB_ID_TestAD")->read(ads));
}

}  // namespace
}  // namespace game::test
