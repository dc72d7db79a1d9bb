// Expectations on the sounds the game started: played, not-played and played-count, against the
// runtime's record of clip starts since the run began or since `sounds clear`.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/field_access.h"
#include "app/scenario/steps.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/runtime.h"

namespace app::scenario {

namespace {

// How many starts a summary of the record names before it stops.
constexpr size_t kSummaryClips = 5;

std::string times(size_t n) {
    return fmt::format("{} time{}", n, n == 1 ? "" : "s");
}

// "played: "MenuClick" 2 times, "Horn" 1 time", or "nothing was played".
std::string summary(const std::vector<engine::PlayedSound>& played) {
    // A vector of pairs keeps the clips in the order they were first played, which a map sorted by
    // name would lose.
    std::vector<std::pair<std::string, size_t>> clips;
    for (const engine::PlayedSound& sound : played) {
        auto it = std::find_if(clips.begin(), clips.end(),
                               [&](const auto& c) { return c.first == sound.clip; });
        if (it == clips.end())
            clips.emplace_back(sound.clip, 1);
        else
            ++it->second;
    }
    if (clips.empty()) return "nothing was played";
    std::string text = "played:";
    // The first entry puts only a space after the colon, and later ones put a comma and a space.
    for (size_t i = 0; i < clips.size() && i < kSummaryClips; ++i)
        text += fmt::format("{} {} {}", i == 0 ? "" : ",", shown(clips[i].first),
                            times(clips[i].second));
    // With 7 different clips, the first 5 are named and the text ends with "and 2 other clips".
    if (clips.size() > kSummaryClips)
        text += fmt::format(" and {} other clips", clips.size() - kSummaryClips);
    return text;
}

// Text `horns` with index 2 gives `horns[2]`; without an index the text stands alone.
std::string elementText(const FieldSlot& slot) {
    return slot.index ? fmt::format("{}[{}]", slot.text, *slot.index) : slot.text;
}

// Why the slot holds no clip field, or "".
std::string notAClip(const FieldSlot& slot) {
    using engine::ClipRef;
    using engine::Codec;
    // A slot without field info counts as a bool, so it falls through to the last message. The
    // list branch can read slot.info->name because its kind can only have come from the info.
    const std::string& kind = slot.info ? slot.info->kindName : Codec<bool>::kind();
    if (kind == Codec<ClipRef>::kind()) return {};
    if (kind == Codec<std::vector<ClipRef>>::kind()) {
        if (slot.index) return {};
        return fmt::format("{} is a list of clips: name one, as {}[0]", slot.text, slot.info->name);
    }
    return fmt::format("{} is not a clip field: it holds {}", elementText(slot), kind);
}

// Compares the clip a field holds with the record of starts. The match is by clip name alone, so a
// start counts whichever object or field caused it. The field is read anew at each evaluation, so
// the check follows a clip that the game swaps.
class PlayedCheck final : public Check {
  public:
    enum class Want { Played, NotPlayed, Count };

    PlayedCheck(Target target, FieldName field, Want want, NumberMatch count = {})
        : target_(std::move(target)), field_(std::move(field)), want_(want), count_(count) {}

    Outcome evaluate(ScenarioRun& run) const override {
        Resolution found;
        // The steps up to the clip name each need the one before: find the target, find the field
        // on it, make sure it is a clip field, then read it. A field that cannot be found, used or
        // read makes the line unrunnable, which ends the file, instead of counting as a failed
        // expectation.
        if (auto stop = lookUp(target_, run, Use::Expectation, found)) return *stop;
        FieldSlot slot;
        if (std::string why = findField(found, field_, slot); !why.empty())
            return Outcome::unrunnable(why);
        if (std::string why = notAClip(slot); !why.empty()) return Outcome::unrunnable(why);
        // A field that reads as something other than a string fails all three expectations,
        // not-played included: without a clip name there is nothing to look for, and a pass would
        // hide the empty field.
        engine::Json held;
        if (std::string why = readField(slot, held); !why.empty()) return Outcome::unrunnable(why);
        // The record is of clips; an empty field names none of them.
        if (!held.is_string())
            return Outcome::failed(fmt::format("{} holds no clip", elementText(slot)));
        const std::string clip = held.get<std::string>();
        const auto& played = run.runtime()->platform().playedSounds().entries();
        // Counts over the whole record, so starts from before this line are included unless the
        // record was cleared.
        const size_t n = size_t(std::count_if(played.begin(), played.end(),
                                              [&](const auto& s) { return s.clip == clip; }));
        switch (want_) {
            case Want::Played:
                if (n > 0) return Outcome::passed();
                // Zero plays often means another clip was played instead, so this message alone
                // lists what the record holds.
                return Outcome::failed(
                    fmt::format("{} played 0 times; {}", shown(clip), summary(played)));
            case Want::NotPlayed:
                if (n == 0) return Outcome::passed();
                return Outcome::failed(fmt::format("{} played {}", shown(clip), times(n)));
            case Want::Count:
                if (count_.test(double(n))) return Outcome::passed();
                return Outcome::failed(fmt::format("{} played {}", shown(clip), times(n)));
        }
        // Every named case above returns; this line answers only a value outside the enum.
        return Outcome::unrunnable("unknown sound expectation");
    }

  private:
    Target target_;
    FieldName field_;
    Want want_;
    NumberMatch count_;
};

}  // namespace

// Returns null for a name that is not a sound condition, before any word is taken, so the caller's
// cursor has not moved.
CheckPtr parseSoundCondition(const std::string& name, WordCursor& words) {
    PlayedCheck::Want want;
    if (name == "played")
        want = PlayedCheck::Want::Played;
    else if (name == "not-played")
        want = PlayedCheck::Want::NotPlayed;
    else if (name == "played-count")
        want = PlayedCheck::Want::Count;
    else
        return nullptr;
    Target target = takeTarget(words);
    FieldName field = takeFieldName(words);
    NumberMatch count;
    if (want == PlayedCheck::Want::Count) {
        count = words.takeMatch("a number of plays");
        // Plays are counted in whole numbers, so equality with 2.5 could never hold and is refused
        // while parsing. The other comparisons may take a fraction: more than 2.5 simply means 3
        // or more.
        if (count.op == NumberMatch::Op::Equal && count.value != std::trunc(count.value))
            throw ParseError(fmt::format("a number of plays is a whole number, got {}",
                                         formatNumber(count.value)));
    }
    words.end();
    // For played and not-played the count keeps its default, and evaluate does not look at it.
    return std::make_unique<PlayedCheck>(std::move(target), std::move(field), want, count);
}

}  // namespace app::scenario
