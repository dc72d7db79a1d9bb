// ads.json, the simulation's knobs, and units.json, the networks' unit catalogue: what a valid
// file sets, and what each kind of bad file is told.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kits/ads/ad_simulation.h"
#include "support/temp_dir.h"

namespace kits::ads {
namespace {

namespace fs = std::filesystem;

// A temporary directory per test. `temp_` must stay declared before `dir_`, since members are
// initialized in declaration order and `dir_` takes its path from `temp_`.
class AdsSettingsFile : public ::testing::Test {
  protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // file is complete before the path is returned. Writing the same name again replaces the old
    // content, which the loops over bad files rely on.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / name;
        std::ofstream(file) << text;
        return file;
    }

    support::TempDir temp_{"ads"};
    const fs::path dir_ = temp_.path();
};

// Sets knobs in the forms they accept: a single word, an object with details, a number and a
// boolean. The checks then look at named knobs and at some left out of the file.
TEST_F(AdsSettingsFile, AValidFileSetsEveryKnobItNamesAndKeepsTheRest) {
    const fs::path file = write("ads.json", R"({
        "init": {"first": "fail", "video": {"ok": false, "code": 2, "message": "Blocked"},
                 "seconds": 0.5},
        "latency": 0,
        "view": 3,
        "viewer": "skip",
        "fill": {"all": "no", "rewarded": {"ok": false, "message": "Empty"}, "interstitial": "yes"},
        "open": {"video-interstitial": "fail"},
        "consent": {"state": "required", "update": {"ok": false, "code": 2, "message": "Offline"},
                    "form": "unavailable", "load": "error", "choice": "fail"},
        "responseInfo": false
    })");
    AdSimulationSettings base;
    // ads.json has no key for units, so this entry can only reach the result by being carried over
    // from `base`, as the last check confirms.
    base.units["unit-a"] = AdFormat::Rewarded;
    const SettingsLoad load = loadSimulationSettings(file, base);
    // An empty error means the file was accepted. The test stops otherwise, since the settings
    // checked below would not come from the file.
    ASSERT_EQ(load.error, "");
    const AdSimulationSettings& s = load.settings;
    EXPECT_FALSE(s.firstInit.ok);
    // The plain word "fail" leaves the code at 0, whereas the object form given for "video" brings
    // its own code and message.
    EXPECT_EQ(s.firstInit.code, 0);
    EXPECT_FALSE(s.videoInit.ok);
    EXPECT_EQ(s.videoInit.code, 2);
    EXPECT_EQ(s.videoInit.message, "Blocked");
    // Exact comparison is sound here because 0.5 has an exact binary representation.
    EXPECT_EQ(s.initSeconds, 0.5);
    EXPECT_EQ(s.latencySeconds, 0);
    EXPECT_EQ(s.viewSeconds, 3);
    EXPECT_FALSE(s.viewerEarns);
    // BannerLeft is not named in the file, so its refusal comes from "all". Rewarded and
    // Interstitial have entries of their own, which win over "all": one adds a message, the other
    // turns the fill back on.
    EXPECT_FALSE(s.fill[size_t(AdFormat::BannerLeft)].ok);
    EXPECT_FALSE(s.fill[size_t(AdFormat::Rewarded)].ok);
    EXPECT_EQ(s.fill[size_t(AdFormat::Rewarded)].message, "Empty");
    EXPECT_TRUE(s.fill[size_t(AdFormat::Interstitial)].ok);
    EXPECT_FALSE(s.open[size_t(AdFormat::VideoInterstitial)].ok);
    // "open" names one format and has no "all", so the other video format keeps its successful
    // default.
    EXPECT_TRUE(s.open[size_t(AdFormat::VideoRewarded)].ok);
    EXPECT_EQ(s.consentState, ConsentStatus::Required);
    EXPECT_FALSE(s.consentUpdate.ok);
    EXPECT_EQ(s.consentUpdate.message, "Offline");
    EXPECT_FALSE(s.consentFormAvailable);
    EXPECT_FALSE(s.consentLoad.ok);
    EXPECT_EQ(s.consentChoice, AdSimulationSettings::Choice::Fail);
    EXPECT_FALSE(s.responseInfo);
    EXPECT_EQ(s.units, base.units);
}

TEST_F(AdsSettingsFile, AnEmptyObjectChangesNothing) {
    AdSimulationSettings base;
    // A value set only in `base`, so that a loader which started from fresh settings instead of
    // the ones passed in would be noticed.
    base.latencySeconds = 0.75;
    const SettingsLoad load = loadSimulationSettings(write("ads.json", "{}"), base);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.settings.latencySeconds, 0.75);
    EXPECT_TRUE(load.settings.videoInit.ok);
}

// An error is the file's path, the dotted path of the key, and the reason, as in "init.video.code:
// expected ...". A fault in the root value, such as an array in place of the object, has no key
// path and gives the reason alone.
TEST_F(AdsSettingsFile, ABadFileIsRefusedWholeWithItsPlaceAndReason) {
    // The code rows probe the edges of a 32-bit int: 2147483648 and -2147483649 lie one step
    // outside it, and 18446744073709551615 would turn into -1 if it were simply cast. Other rows
    // check rules between keys: a code needs a message, and a success takes neither.
    const struct {
        const char* text;
        std::string error;  // after "FILE: "
    } cases[] = {
        {R"([])", "expected an object, found an array"},
        {R"({"latncy": 1})",
         "latncy: unknown key (known: init, latency, view, viewer, fill, open, consent, "
         "responseInfo)"},
        {R"({"latency": 0.5, "view": -1})", "view: a number of seconds cannot be negative"},
        {R"({"init": {"seconds": -0.1}})", "init.seconds: a number of seconds cannot be negative"},
        {R"({"view": "1"})", "view: expected a number of seconds, found \"1\""},
        {R"({"viewer": "watch"})", "viewer: expected one of earn, skip, found \"watch\""},
        {R"({"init": {"third": "ok"}})", "init.third: unknown key (known: first, video, seconds)"},
        {R"({"init": {"first": {"code": 1, "message": "x"}}})",
         "init.first.ok: missing: true or false"},
        {R"({"init": {"video": {"ok": false, "code": 1}}})",
         "init.video: \"code\" and \"message\" go together"},
        {R"({"init": {"video": {"ok": false, "code": 1.5, "message": "x"}}})",
         "init.video.code: expected a whole number from -2147483648 to 2147483647, found 1.5"},
        {R"({"init": {"video": {"ok": false, "code": 18446744073709551615, "message": "x"}}})",
         "init.video.code: expected a whole number from -2147483648 to 2147483647, found "
         "18446744073709551615"},
        {R"({"consent": {"load": {"ok": false, "code": 2147483648, "message": "x"}}})",
         "consent.load.code: expected a whole number from -2147483648 to 2147483647, found "
         "2147483648"},
        {R"({"consent": {"update": {"ok": false, "code": -2147483649, "message": "x"}}})",
         "consent.update.code: expected a whole number from -2147483648 to 2147483647, found "
         "-2147483649"},
        {R"({"init": {"first": {"ok": false, "code": 1e20, "message": "x"}}})",
         "init.first.code: expected a whole number from -2147483648 to 2147483647, found 1e+20"},
        {R"({"init": {"video": {"ok": true, "code": 1, "message": "x"}}})",
         "init.video: a success takes no error text"},
        {R"({"init": {"first": 1}})",
         "init.first: expected \"ok\", \"fail\" or an object, found 1"},
        {R"({"fill": {"banner-top": "no"}})",
         "fill.banner-top: not a format (all, banner-left, ..., video-rewarded)"},
        {R"({"fill": {"rewarded": "fail"}})",
         "fill.rewarded: expected one of yes, no, found \"fail\""},
        {R"({"fill": {"rewarded": {"ok": false, "code": 3, "message": "x"}}})",
         "fill.rewarded.code: unknown key (known: ok, message)"},
        {R"({"fill": ["no"]})", "fill: expected an object, found an array"},
        {R"({"open": {"all": "no"}})", "open.all: expected one of ok, fail, found \"no\""},
        {R"({"consent": {"state": "maybe"}})",
         "consent.state: expected one of unknown, not-required, required, obtained, found "
         "\"maybe\""},
        {R"({"consent": {"update": "fail"}})",
         "consent.update: expected one of ok, error, found \"fail\""},
        {R"({"consent": {"form": true}})",
         "consent.form: expected one of available, unavailable, found true"},
        {R"({"consent": {"choice": "later"}})",
         "consent.choice: expected one of obtained, required, fail, found \"later\""},
        {R"({"consent": {"shown": 1}})",
         "consent.shown: unknown key (known: state, update, form, load, choice)"},
        {R"({"responseInfo": "yes"})", "responseInfo: expected true or false, found \"yes\""},
        {R"({"units": {}})",
         "units: unknown key (known: init, latency, view, viewer, fill, open, consent, "
         "responseInfo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = write("ads.json", c.text);
        AdSimulationSettings base;
        // The row with latency 0.5 and view -1 depends on this value: its latency is valid on its
        // own, yet the result must still say 0.75.
        base.latencySeconds = 0.75;
        const SettingsLoad load = loadSimulationSettings(file, base);
        EXPECT_EQ(load.error, file.string() + ": " + c.error);
        // Nothing of a refused file is applied.
        EXPECT_EQ(load.settings.latencySeconds, 0.75);
        // `base` leaves the view time at its default of 1.0, so a negative or mistyped view from
        // the file would show here.
        EXPECT_EQ(load.settings.viewSeconds, 1.0);
    }
}

TEST_F(AdsSettingsFile, AFileThatIsNotJsonOrNotThereIsRefused) {
    // The text ends after 12 characters, so the parser fails at column 13, just past the end.
    const fs::path broken = write("ads.json", "{\"latency\": ");
    // rfind with position 0 tests for a prefix. Only the path, the place and the start of the
    // message are fixed; the parser's own wording after them is left open, and is printed if the
    // check fails.
    EXPECT_EQ(loadSimulationSettings(broken, {})
                  .error.rfind(broken.string() + ":1:13: JSON syntax error: ", 0),
              0u)
        << loadSimulationSettings(broken, {}).error;
    const fs::path missing = dir_ / "missing.json";
    EXPECT_EQ(loadSimulationSettings(missing, {}).error,
              missing.string() + ": cannot be read: No such file or directory");
}

// Numbers beyond a double and nesting past the reader's limit are refused where they stand,
// in both files, instead of ending the process.
TEST_F(AdsSettingsFile, NumbersBeyondADoubleAndDeepNestingAreRefusedWithTheirPlace) {
    // 100000 nested arrays, far past the limit of 256, so the reader has to stop on the way down
    // and cannot wait until the whole text is parsed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Columns count from 1 and point at the first character of the fault: in the first row, 12
    // characters come before 1e400. In the last row the root object is level 1 and the array of
    // "x", at column 55, is level 2. The brackets of `deep` follow from column 56, so level 257,
    // the first one too many, opens at column 55 + 255 = 310.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"latency": 1e400})", "1:13: number 1e400 is beyond the range of a double"},
        {"{\n  \"view\": -1e400\n}", "2:11: number -1e400 is beyond the range of a double"},
        {R"({"fill": {"all": {"ok": false, "message": "x"}}, "x": [)" + deep + "]}",
         "1:310: JSON nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const fs::path settings = write("ads.json", c.text);
        AdSimulationSettings base;
        base.latencySeconds = 0.75;
        const SettingsLoad load = loadSimulationSettings(settings, base);
        // No space follows the colon here, because the place is a line and column joined to the
        // path, unlike the key paths of faults in the content.
        EXPECT_EQ(load.error, settings.string() + ":" + c.error);
        EXPECT_EQ(load.settings.latencySeconds, 0.75);

        const fs::path units = write("units.json", c.text);
        AdSimulationSettings into;
        into.units["old"] = AdFormat::Rewarded;
        // The same text gives the same error although its keys make no sense as units: these
        // faults are found while reading the JSON, before the content is judged.
        EXPECT_EQ(loadUnitCatalogue(units, into), units.string() + ":" + c.error);
        EXPECT_EQ(into.units.size(), 1u);
    }
}

TEST_F(AdsSettingsFile, TheUnitCatalogueReplacesTheUnits) {
    AdSimulationSettings into;
    into.units["old"] = AdFormat::Rewarded;
    const fs::path file =
        write("units.json", R"({"ca-left": "banner-left", "ca-vid": "video-rewarded"})");
    EXPECT_EQ(loadUnitCatalogue(file, into), "");
    // Comparing the whole map shows that "old" is gone: the catalogue replaces the units and does
    // not merge with them.
    EXPECT_EQ(into.units, (std::map<std::string, AdFormat>{{"ca-left", AdFormat::BannerLeft},
                                                           {"ca-vid", AdFormat::VideoRewarded}}));
}

TEST_F(AdsSettingsFile, ABadUnitCatalogueNamesTheUnitAndChangesNothing) {
    // The list of formats is part of the message, so adding, renaming or reordering a format name
    // means changing this text too.
    const std::string formats =
        "expected a format (banner-left, banner-right, banner-medium, interstitial, "
        "menu-interstitial, rewarded, rewarded-interstitial, video-interstitial, "
        "video-rewarded), ";
    // The first row has a valid unit before the bad one, and the error must name the second. An
    // empty identifier is written as a pair of quotes, so that the message still shows a place.
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {R"({"ca-1": "banner-left", "ca-2": "banner-top"})",
         "ca-2: " + formats + "found \"banner-top\""},
        {R"({"ca-1": 3})", "ca-1: " + formats + "found 3"},
        {R"({"": "rewarded"})", "\"\": a unit identifier cannot be empty"},
        {R"(["ca-1"])", "expected an object of unit identifiers and their formats, found an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = write("units.json", c.text);
        AdSimulationSettings into;
        into.units["old"] = AdFormat::Rewarded;
        EXPECT_EQ(loadUnitCatalogue(file, into), file.string() + ": " + c.error);
        EXPECT_EQ(into.units.size(), 1u);
    }
    AdSimulationSettings into;
    // Unlike loadSimulationSettings, which returns an error together with settings, this function
    // returns only the error text and writes its result into the argument.
    EXPECT_EQ(loadUnitCatalogue(dir_ / "none.json", into),
              (dir_ / "none.json").string() + ": cannot be read: No such file or directory");
}

}  // namespace
}  // namespace kits::ads
