// The manager's three banner slots over the simulated first network: states, loaded flags,
// views and the exact log lines of each slot.

#include "ads_fixture.h"

namespace game::test {
namespace {

using engine::LogLevel;
using kits::ads::BannerVisibility;
using Lines = std::vector<std::string>;

// One row per banner slot. Member pointers let the same test bodies drive three sets of methods
// whose names follow no common pattern.
struct SlotCase {
    const char* name;
    AdFormat format;
    void (TulvaneAdsManager::*load)();
    void (TulvaneAdsManager::*show)();
    void (TulvaneAdsManager::*hide)();
    bool (TulvaneAdsManager::*ready)();
    // Points at the handler's own static status, so each read through it sees the current value
    // and not a copy taken when the table was built.
    AdsStatus* state;
    Lines reloadLines;  // a load after a failed one
    Lines showLines;
    Lines hideLines;
    // Matched as a prefix because the response ID that follows it differs, whereas failedLine is
    // compared whole and with its level.
    std::string loadedPrefix;
    std::string failedLine;
    LogLevel failedLevel;
};

// The texts are compared character for character, so odd spellings and doubled spaces such as
// "Rigt" and "Load  Right" must match what the manager logs. Changing one here without changing
// the logging code breaks the row. The slots also differ in behaviour: a reload logs two, three or
// one lines, and a failed load is an Error for Medium but Info for the other two.
const SlotCase kSlots[] = {
    {"Left", AdFormat::BannerLeft, &TulvaneAdsManager::LoadLeftBannerAd,
     &TulvaneAdsManager::ShowLeftBannerAd, &TulvaneAdsManager::HideLeftBanner,
     &TulvaneAdsManager::LeftBannerReady, &AdmobHandler::smallBannerleftStatus,
     Lines{"Destroying banner ad.", "Load Left banner."}, Lines{"Hide Left banner."},
     Lines{"Hide Left banner."}, "Left Banner view loaded an ad with response : ",
     "Left Banner view failed to load an ad with error : Code: 3, Message: No fill.",
     LogLevel::Info},
    {"Right", AdFormat::BannerRight, &TulvaneAdsManager::LoadRightBannerAd,
     &TulvaneAdsManager::PlayRightBannAd, &TulvaneAdsManager::HideRightBanner,
     &TulvaneAdsManager::RightBannerReady, &AdmobHandler::smallBanneRightstatus,
     Lines{"Destroying banner ad.", "Create  Load banner view.", "Load  Right banner view."},
     Lines{"Showing  Right banner view.", "Hide  Right banner view."},
     Lines{"Hide  Right banner view."}, "Rigt Banner view loaded an ad with response : ",
     "Right Banner view failed to load an ad with error : Code: 3, Message: No fill.",
     LogLevel::Info},
    {"Medium", AdFormat::BannerMedium, &TulvaneAdsManager::LoadMedBannAd,
     &TulvaneAdsManager::ShowMediumBannerAd, &TulvaneAdsManager::HideMediunBanner,
     &TulvaneAdsManager::MediumBannerReady, &AdmobHandler::Mediumstatus,
     Lines{"Destroying banner ad."}, Lines{"Showing banner view."}, Lines{},
     "Banner view loaded an ad with response : ",
     "Banner view failed to load an ad with error : Code: 3, Message: No fill.", LogLevel::Error},
};

class BannerSlot : public AdsTest, public ::testing::WithParamInterface<SlotCase> {
  protected:
    void call(void (TulvaneAdsManager::*op)()) { (manager().*op)(); }
};

// Walks one slot through NoInventory, Loading and Loaded. A load is accepted after a failure, but
// refused without a log line both while one is in flight and after one has succeeded.
TEST_P(BannerSlot, AFailedLoadIsRetriedWithANewViewAndALoadedSlotRefusesMore) {
    const SlotCase& c = GetParam();
    // Must come before boot, because the start itself loads the right and medium banners and those
    // loads have to fail too.
    fill(c.format, false);
    boot();
    manager().LoadLeftBannerAd();  // the start loads the other two
    settle();
    EXPECT_EQ(*c.state, AdsStatus::NoInventory);
    EXPECT_FALSE((manager().*c.ready)());
    EXPECT_TRUE(loggedExactly(c.failedLine, c.failedLevel));

    fill(c.format, true);
    // The mark limits the comparison to lines logged from here on. The first expected line,
    // "Destroying banner ad.", shows that the failed view is discarded before the next one is
    // requested.
    size_t from = mark();
    call(c.load);
    EXPECT_EQ(linesSince(from), c.reloadLines);
    EXPECT_EQ(*c.state, AdsStatus::Loading);
    // This mark also serves the check after the wait below, so the single line found there proves
    // that the refused load did not finish as a second one.
    from = mark();
    call(c.load);
    EXPECT_EQ(linesSince(from), Lines{}) << "refused while in flight";

    advance(0.3);
    const Lines loaded = linesSince(from);
    ASSERT_EQ(loaded.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with".
    EXPECT_EQ(loaded[0].rfind(c.loadedPrefix + "Response ID: ", 0), 0u) << loaded[0];
    EXPECT_EQ(*c.state, AdsStatus::Loaded);
    EXPECT_TRUE((manager().*c.ready)());
    EXPECT_EQ(banner(c.format), BannerVisibility::Hidden);

    from = mark();
    call(c.load);
    // Gives a load that was started by mistake the time to finish and log, which an immediate
    // check would miss.
    advance(0.3);
    EXPECT_EQ(linesSince(from), Lines{}) << "refused once loaded";
    EXPECT_EQ(*c.state, AdsStatus::Loaded);
}

// For the left slot, show and hide log the same line, so only the visibility checks tell the two
// apart. For the right slot, the hide line comes second within show, yet the banner must end up
// visible.
TEST_P(BannerSlot, ShowLogsHidesThenShowsAndHideLogsItsLine) {
    const SlotCase& c = GetParam();
    boot();
    manager().LoadLeftBannerAd();
    settle();
    // Taken after settling, so the lines of the loads themselves stay out of the comparison.
    size_t from = mark();
    call(c.show);
    EXPECT_EQ(linesSince(from), c.showLines);
    EXPECT_EQ(banner(c.format), BannerVisibility::Visible);
    from = mark();
    call(c.hide);
    EXPECT_EQ(linesSince(from), c.hideLines);
    EXPECT_EQ(banner(c.format), BannerVisibility::Hidden);
}

TEST_P(BannerSlot, NothingIsLoadedOrLoggedWithoutNetworkReachability) {
    const SlotCase& c = GetParam();
    // Set before boot so that the start's own loads are held back as well. Otherwise the right and
    // medium rows would not still be NotLoaded at the end.
    reachability->set(engine::NetworkReachability::None);
    boot();
    settle();
    const size_t from = mark();
    call(c.load);
    call(c.show);
    call(c.hide);
    advance(0.3);
    EXPECT_EQ(linesSince(from), Lines{});
    EXPECT_EQ(*c.state, AdsStatus::NotLoaded);
    // None, unlike Hidden, is the state of a slot for which no load got as far as making a banner.
    EXPECT_EQ(banner(c.format), BannerVisibility::None);
}

// The row name becomes the test's suffix, so names must be unique and made of characters
// GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Slots, BannerSlot, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks three moments: straight after boot nothing is requested, at 0.15 s the network is up and
// two loads are in flight, and at 0.45 s both are done. The left banner is left to an explicit
// request.
TEST_F(AdsTest, StartLoadsTheRightAndMediumBannersOnlyOnceTheFirstNetworkHasStarted) {
    boot();
    EXPECT_EQ(AdmobHandler::smallBanneRightstatus, AdsStatus::NotLoaded);
    advance(0.15);
    EXPECT_TRUE(manager().isAdmobInitialized);
    EXPECT_EQ(AdmobHandler::smallBanneRightstatus, AdsStatus::Loading);
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::Loading);
    EXPECT_EQ(AdmobHandler::smallBannerleftStatus, AdsStatus::NotLoaded);
    EXPECT_EQ(banner(AdFormat::BannerRight), BannerVisibility::Hidden);
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Visible) << "hidden once loaded";
    advance(0.3);
    EXPECT_EQ(AdmobHandler::smallBanneRightstatus, AdsStatus::Loaded);
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::Loaded);
    EXPECT_TRUE(TulvaneAdsManager::RightSmallBannerLoaded);
    EXPECT_TRUE(TulvaneAdsManager::isMediumBannerLoaded);
    EXPECT_FALSE(TulvaneAdsManager::LeftSmallBannerLoaded);
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Hidden);
}

// Finishing a load hides the medium banner even if it was asked for in the meantime, while the
// right banner keeps the visibility it was given.
TEST_F(AdsTest, AMediumBannerShownWhileLoadingIsHiddenWhenItLoadsTheRightOneStays) {
    boot();
    // Falls between two events: the network has started, so shows are obeyed, but the loads begun
    // at the start have not finished.
    advance(0.15);
    manager().ShowMediumBannerAd();
    manager().PlayRightBannAd();
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Visible);
    EXPECT_EQ(banner(AdFormat::BannerRight), BannerVisibility::Visible);
    advance(0.3);
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::Loaded);
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Hidden);
    EXPECT_EQ(banner(AdFormat::BannerRight), BannerVisibility::Visible);
}

TEST_F(AdsTest, ShowsWaitForTheFirstNetworkLoadsDoNot) {
    // The whole test spans half a second, so the first network stays unstarted throughout.
    settings().initSeconds = 5;
    boot();
    // The menu's start-up, before the network has started.
    manager().LoadMedBannAd();
    manager().HideMediunBanner();
    manager().PlayRightBannAd();
    manager().LoadLeftBannerAd();
    advance(0.5);
    EXPECT_EQ(AdmobHandler::Mediumstatus, AdsStatus::Loaded);
    EXPECT_EQ(AdmobHandler::smallBannerleftStatus, AdsStatus::Loaded);
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Hidden);
    // The right banner was not loaded by hand, the start has not reached its own load yet, and the
    // show above was ignored, so there is no banner at all.
    EXPECT_EQ(banner(AdFormat::BannerRight), BannerVisibility::None);

    // Both banners are loaded by now, so the missing network start is what makes these shows do
    // nothing, not a missing ad.
    const size_t from = mark();
    manager().ShowLeftBannerAd();
    manager().ShowMediumBannerAd();
    EXPECT_EQ(linesSince(from), Lines{});
    EXPECT_EQ(banner(AdFormat::BannerLeft), BannerVisibility::Hidden);
    EXPECT_EQ(banner(AdFormat::BannerMedium), BannerVisibility::Hidden);
}

// The exact match matters here: a prefix check would also pass if response text still followed.
// Both lines come from the loads the start makes by itself.
TEST_F(AdsTest, ALoadedBannerWithoutResponseInformationLogsThePrefixAlone) {
    settings().responseInfo = false;
    boot();
    settle();
    EXPECT_TRUE(loggedExactly("Rigt Banner view loaded an ad with response : "));
    EXPECT_TRUE(loggedExactly("Banner view loaded an ad with response : "));
}

}  // namespace
}  // namespace game::test
