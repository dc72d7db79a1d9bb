// The ad networks' unit catalogue (assets/ads/units.json, kits/ads/ad_simulation.h): a refusal
// names the file and keeps the catalogue that was there; an accepted one has no empty unit.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "kits/ads/ad_simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "units.json";
    fuzz::writeFile(file, fuzz::bytes(data, size));
    kits::ads::AdSimulationSettings settings;
    settings.units = {{"earlier-unit", kits::ads::AdFormat::Rewarded}};
    const std::string error = kits::ads::loadUnitCatalogue(file, settings);
    if (!error.empty()) {
        fuzz::requireRefusal(error, file.string());
        if (settings.units.size() != 1 || !settings.units.contains("earlier-unit"))
            fuzz::fail("a refused catalogue changed the units");
        return 0;
    }
    for (const auto& [unit, format] : settings.units)
        if (unit.empty()) fuzz::fail("an accepted catalogue has an empty unit identifier");
    return 0;
}
