// DATA_DIR/ads.json (kits/ads/ad_simulation.h): a refusal names the file and leaves the base
// settings as they were; accepted durations are usable numbers of seconds.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "kits/ads/ad_simulation.h"

namespace {

using kits::ads::AdSimulationSettings;

// A base unlike the defaults, so that a value left half applied shows.
AdSimulationSettings base() {
    // The values must stay fixed from call to call, because sameAsBase builds a second copy to
    // compare with.
    AdSimulationSettings s;
    s.latencySeconds = 7;
    s.viewSeconds = 9;
    s.initSeconds = 3;
    s.viewerEarns = false;
    s.responseInfo = false;
    s.consentFormAvailable = false;
    // fill and open fail at different indexes, so a result that lands in the other array or slot
    // no longer matches the base.
    s.fill[0].ok = false;
    s.open[1].ok = false;
    s.firstInit.code = 11;
    return s;
}

bool sameAsBase(const AdSimulationSettings& s) {
    // Compares field by field with a fresh base(), so a field newly set there is checked only once
    // it is also compared here.
    const AdSimulationSettings b = base();
    for (size_t i = 0; i < b.fill.size(); ++i)
        if (s.fill[i].ok != b.fill[i].ok || s.open[i].ok != b.open[i].ok ||
            s.fill[i].message != b.fill[i].message || s.open[i].message != b.open[i].message)
            return false;
    return s.latencySeconds == b.latencySeconds && s.viewSeconds == b.viewSeconds &&
           s.initSeconds == b.initSeconds && s.viewerEarns == b.viewerEarns &&
           s.responseInfo == b.responseInfo && s.consentFormAvailable == b.consentFormAvailable &&
           s.consentState == b.consentState && s.consentChoice == b.consentChoice &&
           s.firstInit.code == b.firstInit.code && s.firstInit.ok == b.firstInit.ok &&
           s.videoInit.ok == b.videoInit.ok && s.consentUpdate.ok == b.consentUpdate.ok &&
           s.consentLoad.ok == b.consentLoad.ok;
}

// Zero passes, -1 fails. The isfinite test is what stops positive infinity, which s >= 0 alone
// would accept.
bool usableSeconds(double s) {
    return std::isfinite(s) && s >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "ads.json";
    fuzz::writeFile(file, fuzz::bytes(data, size));
    // An empty load.error means the file was accepted. Either way the settings to check are in
    // load.settings, since base() is passed as a temporary and nothing else keeps it.
    const kits::ads::SettingsLoad load = kits::ads::loadSimulationSettings(file, base());
    if (!load.error.empty()) {
        fuzz::requireRefusal(load.error, file.string());
        if (!sameAsBase(load.settings)) fuzz::fail("a refused file changed the settings");
        return 0;
    }
    const AdSimulationSettings& s = load.settings;
    // Arbitrary input may change these durations to other values, so an accepted file is held only
    // to their range, not to the base.
    if (!usableSeconds(s.latencySeconds) || !usableSeconds(s.viewSeconds) ||
        !usableSeconds(s.initSeconds))
        fuzz::fail("an accepted file gives a duration that is not a number of seconds");
    return 0;
}
