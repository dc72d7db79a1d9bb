// Banner views: on screen when made, hidden and shown on request, reported per slot by the
// newest live view of the slot's format, and silent once destroyed.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

using Lines = std::vector<std::string>;

// The callbacks are set before any load and write under `name`, so a test with two views can tell
// whose event it heard. They refer to the world, which must therefore outlive the view; the tests
// declare the world first so that it is destroyed last.
std::unique_ptr<BannerView> makeView(AdsWorld& world, AdFormat format, const std::string& name) {
    auto view = std::make_unique<BannerView>(unitOf(format), AdSize::banner(), AdPosition::Top);
    view->onBannerAdLoaded = world.note(name + " loaded");
    view->onBannerAdLoadFailed = [&world, name](AdError) { world.hear(name + " failed"); };
    return view;
}

TEST(AdsBanner, AViewIsVisibleWhenMadeAndFollowsHideAndShow) {
    AdsWorld world;
    AdNetworkSimulation& simulation = world.simulation();
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::None);
    std::unique_ptr<BannerView> right = makeView(world, AdFormat::BannerRight, "right");
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::Visible);
    EXPECT_EQ(simulation.banner(AdFormat::BannerLeft), BannerVisibility::None);

    // Hidden before the load, so that neither the ad's arrival nor a new position may bring the
    // view back on screen.
    right->hide();
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::Hidden);
    right->loadAd({});
    world.frames(16);
    EXPECT_EQ(world.heard, Lines{"right loaded"});
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::Hidden);
    right->setPosition(AdPosition::TopRight);
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::Hidden);
    right->show();
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::Visible);
    right->destroy();
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::None);
    // A destroyed view has left its slot for good, so show() must leave the answer at None.
    right->show();
    EXPECT_EQ(simulation.banner(AdFormat::BannerRight), BannerVisibility::None);
}

TEST(AdsBanner, ASlotReportsItsNewestLiveView) {
    AdsWorld world;
    AdNetworkSimulation& simulation = world.simulation();
    std::unique_ptr<BannerView> older = makeView(world, AdFormat::BannerMedium, "older");
    std::unique_ptr<BannerView> newer = makeView(world, AdFormat::BannerMedium, "newer");
    older->hide();
    EXPECT_EQ(simulation.banner(AdFormat::BannerMedium), BannerVisibility::Visible);
    // The reverse of the state above: the older view is visible and the newer hidden. Hidden is
    // the right answer now, so the slot cannot be reporting just any visible view.
    newer->hide();
    older->show();
    EXPECT_EQ(simulation.banner(AdFormat::BannerMedium), BannerVisibility::Hidden);
    // Freeing the newer view hands the slot back to the older one, with the visibility it was
    // given while it did not count.
    newer.reset();
    EXPECT_EQ(simulation.banner(AdFormat::BannerMedium), BannerVisibility::Visible);
}

TEST(AdsBanner, AViewOfAnUnknownUnitIsInNoSlot) {
    AdsWorld world;
    // A slot goes by the format of the view's unit, and this unit is not in the catalogue, so it
    // has no format.
    BannerView view("unit-nobody-knows", AdSize::banner(), AdPosition::TopLeft);
    for (AdFormat slot : {AdFormat::BannerLeft, AdFormat::BannerRight, AdFormat::BannerMedium})
        EXPECT_EQ(world.simulation().banner(slot), BannerVisibility::None);
}

TEST(AdsBanner, AViewThatGoesAwayHearsNothingMore) {
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "freed" : "destroyed");
        AdsWorld world;
        std::unique_ptr<BannerView> old = makeView(world, AdFormat::BannerLeft, "old");
        old->loadAd({});
        // Half of the 16-frame latency, so the view goes away with its load still pending.
        world.frames(8);
        if (freed)
            old.reset();
        else
            old->destroy();
        // Same unit as the old view, so a late answer to the old load would show up as an extra
        // line.
        std::unique_ptr<BannerView> fresh = makeView(world, AdFormat::BannerLeft, "fresh");
        fresh->loadAd({});
        world.frames(40);
        EXPECT_EQ(world.heard, Lines{"fresh loaded"});
        // A destroyed view still exists and can be asked to load again; a freed one has left `old`
        // null.
        if (old) {
            old->loadAd({});
            world.frames(40);
            EXPECT_EQ(world.heard, Lines{"fresh loaded"});
            EXPECT_FALSE(old->getResponseInfo());
        }
    }
}

}  // namespace
}  // namespace kits::ads::test
