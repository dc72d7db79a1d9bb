// ads.json (the simulation's knobs) and units.json (the networks' unit catalogue). Both are
// read whole into a copy and applied only when nothing in them was refused.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/reflect/codec.h"
#include "engine/reflect/json_parse.h"
#include "kits/ads/ad_simulation.h"

namespace kits::ads {

namespace {

using nlohmann::json;
using Outcome = AdSimulationSettings::Outcome;

// A refused value: where it is (a dotted key path, empty for the whole file) and why.
struct Refused {
    std::string path;
    std::string reason;
};

// Scalars are quoted as JSON text, so a string keeps its quotation marks: the number 5 gives
// `found 5`, the text yes gives `found "yes"`. Containers are only named, which keeps a large
// object out of a one-line message.
std::string found(const json& value) {
    if (value.is_object()) return "found an object";
    if (value.is_array()) return "found an array";
    if (value.is_null()) return "found null";
    return "found " + value.dump();
}

// The separator is left out while the text is still empty, so {"ok", "fail"} gives `ok, fail` with
// nothing before or after.
std::string joined(std::initializer_list<std::string_view> words) {
    std::string text;
    for (std::string_view word : words)
        text += (text.empty() ? "" : ", ") + std::string(word);
    return text;
}

// The root's path is empty, so a top-level key gets no leading dot: ("", "fill") gives `fill`, and
// ("fill", "all") gives `fill.all`.
std::string child(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Reads and parses the file; a failure is returned as the whole message.
std::optional<json> readJson(const std::filesystem::path& file, const engine::FileLimit& limit,
                             std::string& error) {
    const engine::OutsideFile read = engine::readOutsideFile(file, limit);
    if (!read.problem.empty()) {
        error = fmt::format("{}: {}", file.string(), read.problem);
        return std::nullopt;
    }
    engine::JsonParse parsed = engine::parseJson(read.bytes);
    if (parsed.error) {
        error = fmt::format("{}:{}", file.string(), parsed.error->text());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole document
    // would be copied.
    return std::move(parsed.value);
}

// Must run before a loop over items(): the JSON library also iterates arrays (with indices as
// keys) and lone values, and null as nothing at all, so a wrong type would be reported as an odd
// key or pass as an empty object.
void requireObject(const json& value, const std::string& path) {
    if (!value.is_object()) throw Refused{path, "expected an object, " + found(value)};
}

// Throws at the first key outside `known`, so a misspelt knob is refused rather than ignored.
// Absent keys are fine here; callers test for each with contains().
void knownKeys(const json& object, const std::string& path,
               std::initializer_list<std::string_view> known) {
    requireObject(object, path);
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (std::string_view name : known)
            isKnown = isKnown || name == key;
        if (!isKnown) throw Refused{child(path, key), "unknown key (known: " + joined(known) + ")"};
    }
}

double seconds(const json& value, const std::string& path) {
    if (!value.is_number()) throw Refused{path, "expected a number of seconds, " + found(value)};
    const double s = value.get<double>();
    // The finite test is needed beside the sign test because NaN compares false with 0 and would
    // pass `s < 0`. Zero is accepted.
    if (!std::isfinite(s) || s < 0) throw Refused{path, "a number of seconds cannot be negative"};
    return s;
}

// Nothing is converted: 1, 0 and "true" are refused like other values that are not JSON booleans.
bool boolean(const json& value, const std::string& path) {
    if (!value.is_boolean()) throw Refused{path, "expected true or false, " + found(value)};
    return value.get<bool>();
}

// Returns only a text equal to one of `choices`, letter case included, and throws otherwise.
// Callers rely on this: after testing all but one choice they treat the rest as the last one.
std::string word(const json& value, const std::string& path,
                 std::initializer_list<std::string_view> choices) {
    const std::string expected = "expected one of " + joined(choices);
    if (!value.is_string()) throw Refused{path, expected + ", " + found(value)};
    const std::string text = value.get<std::string>();
    for (std::string_view choice : choices)
        if (choice == text) return text;
    throw Refused{path, expected + ", " + found(value)};
}

// "OK-WORD", "FAIL-WORD" or {"ok": bool, ["code": int,] "message": text}; a code comes only with
// a message, and only where the failure has a code.
Outcome outcome(const json& value, const std::string& path, std::string_view okWord,
                std::string_view failWord, bool coded) {
    Outcome result;
    if (value.is_string()) {
        // word() has already refused other texts, so "not okWord" can only mean failWord. This
        // short form leaves code and message unset.
        result.ok = word(value, path, {okWord, failWord}) == okWord;
        return result;
    }
    if (!value.is_object())
        throw Refused{path, fmt::format("expected \"{}\", \"{}\" or an object, {}", okWord,
                                        failWord, found(value))};
    if (coded)
        knownKeys(value, path, {"ok", "code", "message"});
    else
        knownKeys(value, path, {"ok", "message"});
    // "ok" is the one key the object form must have. The test also has to precede value["ok"],
    // since operator[] on a const json must not be given a missing key.
    if (!value.contains("ok")) throw Refused{child(path, "ok"), "missing: true or false"};
    result.ok = boolean(value["ok"], child(path, "ok"));
    if (value.contains("message")) {
        if (!value["message"].is_string())
            throw Refused{child(path, "message"), "expected a text, " + found(value["message"])};
        result.message = value["message"].get<std::string>();
    }
    if (value.contains("code")) {
        const json& code = value["code"];
        // integerIn writes result.code and returns an empty text on success. Its own text is
        // dropped on failure, because the message below also states the range and the value found.
        if (!engine::integerIn(result.code, code, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max())
                 .empty())
            throw Refused{child(path, "code"),
                          fmt::format("expected a whole number from {} to {}, {}",
                                      std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max(), found(code))};
    }
    // For a coded outcome {"ok": false, "code": 3} is refused, while {"ok": false} passes and
    // leaves both unset. Where there is no code, a message may stand alone, hence the `coded`
    // test.
    if (coded && value.contains("code") != value.contains("message"))
        throw Refused{path, "\"code\" and \"message\" go together"};
    // Catches a contradiction such as {"ok": true, "message": "x"}, which would otherwise be kept
    // as a success carrying an error.
    if (result.ok && (value.contains("code") || value.contains("message")))
        throw Refused{path, "a success takes no error text"};
    return result;
}

// {"all": ..., "FORMAT": ...}: "all" first, then each format named.
void perFormat(const json& value, const std::string& path, std::array<Outcome, adFormatCount>& into,
               std::string_view okWord, std::string_view failWord) {
    // The type check is called directly instead of knownKeys because the accepted names come from
    // parseAdFormatName, not from a list here.
    requireObject(value, path);
    // fill() overwrites every format, so it must come before the loop: {"all": "yes",
    // "banner-left": "no"} ends with banner-left refused and the others filled. Without "all",
    // formats not named keep what `into` held.
    if (value.contains("all"))
        into.fill(outcome(value["all"], child(path, "all"), okWord, failWord, false));
    for (const auto& [key, entry] : value.items()) {
        if (key == "all") continue;
        const std::optional<AdFormat> format = parseAdFormatName(key);
        if (!format)
            throw Refused{child(path, key), "not a format (all, banner-left, ..., video-rewarded)"};
        // The format's enum value is its index in the array, so AdFormat's values must stay within
        // 0 to adFormatCount - 1.
        into[size_t(*format)] = outcome(entry, child(path, key), okWord, failWord, false);
    }
}

ConsentStatus consentState(const json& value, const std::string& path) {
    const std::string name = word(value, path, {"unknown", "not-required", "required", "obtained"});
    if (name == "unknown") return ConsentStatus::Unknown;
    if (name == "required") return ConsentStatus::Required;
    if (name == "obtained") return ConsentStatus::Obtained;
    // Reached only for "not-required", as word() let just four names through. A new name in that
    // list needs its own test above this line.
    return ConsentStatus::NotRequired;
}

// Knobs absent from the object keep the value `s` came in with. The paths are spelled out because
// this is read only from the top-level "consent" key.
void readConsent(const json& value, AdSimulationSettings& s) {
    knownKeys(value, "consent", {"state", "update", "form", "load", "choice"});
    if (value.contains("state")) s.consentState = consentState(value["state"], "consent.state");
    if (value.contains("update"))
        s.consentUpdate = outcome(value["update"], "consent.update", "ok", "error", true);
    if (value.contains("form"))
        s.consentFormAvailable =
            word(value["form"], "consent.form", {"available", "unavailable"}) == "available";
    if (value.contains("load"))
        s.consentLoad = outcome(value["load"], "consent.load", "ok", "error", true);
    if (value.contains("choice")) {
        const std::string choice =
            word(value["choice"], "consent.choice", {"obtained", "required", "fail"});
        // The last branch stands for "fail", the only choice left after word().
        s.consentChoice = choice == "obtained"   ? AdSimulationSettings::Choice::Obtained
                          : choice == "required" ? AdSimulationSettings::Choice::Required
                                                 : AdSimulationSettings::Choice::Fail;
    }
}

// Writes each knob into `s` as soon as it is read, so a refusal part way leaves `s` partly
// changed. The caller must then discard it, as loadSimulationSettings does.
void readSettings(const json& root, AdSimulationSettings& s) {
    knownKeys(root, "",
              {"init", "latency", "view", "viewer", "fill", "open", "consent", "responseInfo"});
    if (root.contains("init")) {
        const json& init = root["init"];
        knownKeys(init, "init", {"first", "video", "seconds"});
        if (init.contains("first"))
            s.firstInit = outcome(init["first"], "init.first", "ok", "fail", true);
        if (init.contains("video"))
            s.videoInit = outcome(init["video"], "init.video", "ok", "fail", true);
        if (init.contains("seconds")) s.initSeconds = seconds(init["seconds"], "init.seconds");
    }
    if (root.contains("latency")) s.latencySeconds = seconds(root["latency"], "latency");
    if (root.contains("view")) s.viewSeconds = seconds(root["view"], "view");
    if (root.contains("viewer"))
        s.viewerEarns = word(root["viewer"], "viewer", {"earn", "skip"}) == "earn";
    if (root.contains("fill")) perFormat(root["fill"], "fill", s.fill, "yes", "no");
    if (root.contains("open")) perFormat(root["open"], "open", s.open, "ok", "fail");
    if (root.contains("consent")) readConsent(root["consent"], s);
    if (root.contains("responseInfo"))
        s.responseInfo = boolean(root["responseInfo"], "responseInfo");
}

// Gives `ads.json: view: reason`, or `ads.json: reason` when the whole file is at fault.
std::string refusal(const std::filesystem::path& file, const Refused& refused) {
    if (refused.path.empty()) return fmt::format("{}: {}", file.string(), refused.reason);
    return fmt::format("{}: {}: {}", file.string(), refused.path, refused.reason);
}

}  // namespace

// The returned settings can be used in either case: `base` overlaid with the file's knobs and an
// empty error, or plain `base` and the reason.
SettingsLoad loadSimulationSettings(const std::filesystem::path& file, AdSimulationSettings base) {
    SettingsLoad load{base, {}};
    const std::optional<json> root = readJson(file, kAdsSettingsLimit, load.error);
    if (!root) return load;
    try {
        readSettings(*root, load.settings);
    } catch (const Refused& refused) {
        // Undoes knobs already applied. With {"latency": 2, "view": -1} the latency is set to 2
        // before the view throws, and this puts the old latency back.
        load.settings = std::move(base);
        load.error = refusal(file, refused);
    }
    return load;
}

// Returns an empty text on success, otherwise the error, with `into` left as it was. Only the
// units are touched, and they are replaced rather than merged, so an empty object clears the
// catalogue.
std::string loadUnitCatalogue(const std::filesystem::path& file, AdSimulationSettings& into) {
    std::string error;
    const std::optional<json> root = readJson(file, kUnitCatalogueLimit, error);
    if (!root) return error;
    std::map<std::string, AdFormat> units;
    try {
        if (!root->is_object())
            throw Refused{
                "", "expected an object of unit identifiers and their formats, " + found(*root)};
        for (const auto& [unit, format] : root->items()) {
            // JSON allows an empty key. Its path is written as a pair of quotes because an empty
            // path would make refusal() blame the whole file.
            if (unit.empty()) throw Refused{"\"\"", "a unit identifier cannot be empty"};
            // The type is tested first because get<std::string>() on another type throws the
            // library's own exception, which the handler for Refused would not catch.
            const std::optional<AdFormat> parsed =
                format.is_string() ? parseAdFormatName(format.get<std::string>()) : std::nullopt;
            if (!parsed)
                throw Refused{unit,
                              "expected a format (banner-left, banner-right, banner-medium, "
                              "interstitial, menu-interstitial, rewarded, "
                              "rewarded-interstitial, video-interstitial, video-rewarded), " +
                                  found(format)};
            units.emplace(unit, *parsed);
        }
    } catch (const Refused& refused) {
        return refusal(file, refused);
    }
    // Reached only once each entry has parsed, so a bad entry late in the file cannot leave half a
    // catalogue.
    into.units = std::move(units);
    return {};
}

}  // namespace kits::ads
