// Expectations on the simulated ad and consent networks of the running game.

#include <string>

#include <fmt/format.h>

#include "app/scenario/ad_words.h"
#include "app/scenario/check_support.h"
#include "app/scenario/steps.h"
#include "kits/ads/ad_simulation.h"

namespace app::scenario {

namespace {

using kits::ads::AdNetworkSimulation;
using kits::ads::BannerVisibility;

// Uses the same words that scripts use, so a failure message can be compared directly with the
// line that was written.
std::string_view visibilityName(BannerVisibility visibility) {
    switch (visibility) {
        case BannerVisibility::None:
            return "none";
        case BannerVisibility::Hidden:
            return "hidden";
        case BannerVisibility::Visible:
            return "visible";
    }
    return "none";
}

// Compares the slot's state at the moment of evaluation and needs an exact match: a banner
// expected to be hidden fails with "got none" when the slot has no banner.
class BannerCheck final : public Check {
  public:
    BannerCheck(kits::ads::AdFormat slot, BannerVisibility want) : slot_(slot), want_(want) {}
    Outcome evaluate(ScenarioRun& run) const override {
        // Must come first, because the runtime is dereferenced on the next line.
        if (auto stop = requireRunning(run)) return *stop;
        const BannerVisibility got = AdNetworkSimulation::of(*run.runtime()).banner(slot_);
        if (got == want_) return Outcome::passed();
        return Outcome::failed(fmt::format("got {}", visibilityName(got)));
    }

  private:
    kits::ads::AdFormat slot_;
    BannerVisibility want_;
};

// An empty `want_` means that no ad should be on screen.
class ShowingCheck final : public Check {
  public:
    explicit ShowingCheck(std::optional<kits::ads::AdFormat> want) : want_(want) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const std::optional<kits::ads::AdFormat> got =
            AdNetworkSimulation::of(*run.runtime()).showing();
        // Two empty optionals compare equal, so `showing nothing` passes when no ad is showing and
        // fails as soon as one is.
        if (got == want_) return Outcome::passed();
        return Outcome::failed(
            fmt::format("showing {}", got ? kits::ads::adFormatName(*got) : "nothing"));
    }

  private:
    std::optional<kits::ads::AdFormat> want_;
};

// Tests how many times the consent form has been shown, using the script's number condition and
// not just equality.
class ConsentShownCheck final : public Check {
  public:
    explicit ConsentShownCheck(NumberMatch count) : count_(count) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const int shown = AdNetworkSimulation::of(*run.runtime()).consentShownCount();
        if (count_.test(double(shown))) return Outcome::passed();
        // Gives "shown 1 time" but "shown 0 times" and "shown 2 times".
        return Outcome::failed(fmt::format("shown {} time{}", shown, shown == 1 ? "" : "s"));
    }

  private:
    NumberMatch count_;
};

// The last return stands for "medium". The caller limits the word to the three choices first, so
// no other name gets this far.
kits::ads::AdFormat bannerSlotNamed(const std::string& name) {
    if (name == "left") return kits::ads::AdFormat::BannerLeft;
    if (name == "right") return kits::ads::AdFormat::BannerRight;
    return kits::ads::AdFormat::BannerMedium;
}

// The inverse of visibilityName; here the last return stands for "none", again relying on the
// caller's choice list.
BannerVisibility visibilityNamed(const std::string& name) {
    if (name == "visible") return BannerVisibility::Visible;
    if (name == "hidden") return BannerVisibility::Hidden;
    return BannerVisibility::None;
}

}  // namespace

// Returns null for a name that is not an ad condition, without having taken any words, so the
// caller can tell it apart from a malformed line, which is reported through `words`.
CheckPtr parseAdsCondition(const std::string& name, WordCursor& words) {
    if (name == "banner") {
        // The slot and the visibility are read in separate statements to fix their order: `banner
        // left hidden` gives BannerLeft and Hidden.
        const kits::ads::AdFormat slot =
            bannerSlotNamed(words.takeChoice({"left", "right", "medium"}));
        const BannerVisibility want =
            visibilityNamed(words.takeChoice({"visible", "hidden", "none"}));
        words.end();
        return std::make_unique<BannerCheck>(slot, want);
    }
    if (name == "showing") {
        // The word "nothing" comes back as an empty optional, which ShowingCheck takes as its
        // expected state.
        const std::optional<kits::ads::AdFormat> want = takeAdFormat(words, "nothing");
        words.end();
        return std::make_unique<ShowingCheck>(want);
    }
    if (name == "consent-shown") {
        const NumberMatch count = words.takeMatch("a number of times");
        words.end();
        return std::make_unique<ConsentShownCheck>(count);
    }
    return nullptr;
}

}  // namespace app::scenario
