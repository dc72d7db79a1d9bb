/*
 * Turns pose and tint keys to and from JSON, and does the flag lookup and weight change behind
 * PoseProgress::advance. Both fromJson functions go through readKey, which handles the flag and
 * duration the two kinds share and hands other names to a callback. Errors travel back as text, an
 * empty string meaning success. During play, advance calls flagState and then step for each key,
 * and sets started_ only after the last one.
 */
#include "engine/anim/pose_table.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

namespace {

std::string readFlag(std::string& out, const Json& j, const RefResolver& resolver) {
    std::string flag;
    if (std::string error = Codec<std::string>::fromJson(flag, j, resolver); !error.empty())
        return error;
    if (flag.empty()) return "expected an animator flag's name, got an empty text";
    out = std::move(flag);
    return {};
}

// A number from lo to hi.
std::string readNumberIn(float& out, const Json& j, int lo, int hi, const RefResolver& resolver) {
    float v = 0;
    if (std::string error = Codec<float>::fromJson(v, j, resolver); !error.empty()) return error;
    // Written as a negated range test so that not-a-number, which fails both comparisons, is
    // refused too.
    if (!(v >= float(lo) && v <= float(hi)))
        return "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
               ", got " + j.dump();
    out = v;
    return {};
}

constexpr int kLongestDuration = 3600;

// Reads a key's object: `field` reads one key of it and tells whether the key is known.
template <class Key, class Field>
std::string readKey(Key& out, const Json& j, const std::string& kind, const RefResolver& resolver,
                    Field field) {
    if (!j.is_object()) return expected(kind, j);
    // Filled apart from `out`, so a failure part way leaves the caller's key untouched. Members
    // the object does not name keep their defaults, such as an alpha of 1.
    Key parsed;
    bool hasFlag = false;
    for (const auto& [name, value] : j.items()) {
        std::string error;
        if (name == "flag") {
            error = readFlag(parsed.flag, value, resolver);
            hasFlag = true;
        } else if (name == "duration") {
            error = readNumberIn(parsed.duration, value, 0, kLongestDuration, resolver);
        } else if (!field(parsed, name, value, error)) {
            return "unknown key \"" + name + "\"";
        }
        // The name goes in front of the reason: a duration of -1 gives "duration: expected a
        // number from 0 to 3600, got -1".
        if (!error.empty()) return name + ": " + error;
    }
    if (!hasFlag) return "no \"flag\": a key names the animator flag it follows";
    out = std::move(parsed);
    return {};
}

}  // namespace

Json Codec<PoseKey>::toJson(const PoseKey& key) {
    return {{"flag", key.flag},
            {"offset", Codec<Vec3>::toJson(key.offset)},
            {"rotation", Codec<Vec3>::toJson(key.rotation)},
            {"duration", key.duration}};
}

std::string Codec<PoseKey>::fromJson(PoseKey& out, const Json& j, const RefResolver& resolver) {
    return readKey(
        out, j, kind(), resolver,
        [&](PoseKey& key, const std::string& name, const Json& value, std::string& error) {
            if (name == "offset")
                error = Codec<Vec3>::fromJson(key.offset, value, resolver);
            else if (name == "rotation")
                error = Codec<Vec3>::fromJson(key.rotation, value, resolver);
            else
                return false;
            return true;
        });
}

Json Codec<TintKey>::toJson(const TintKey& key) {
    return {{"flag", key.flag}, {"alpha", key.alpha}, {"duration", key.duration}};
}

std::string Codec<TintKey>::fromJson(TintKey& out, const Json& j, const RefResolver& resolver) {
    return readKey(
        out, j, kind(), resolver,
        [&](TintKey& key, const std::string& name, const Json& value, std::string& error) {
            if (name != "alpha") return false;
            error = readNumberIn(key.alpha, value, 0, 1, resolver);
            return true;
        });
}

int PoseProgress::flagState(const Animator* animator, const std::string& flag) {
    const AnimatorParameter* p = animator ? animator->findParameter(flag) : nullptr;
    // No animator, no such parameter and a parameter of another type all give -1, which advance
    // treats as down.
    if (!p || (p->type != AnimatorParameterType::Bool && p->type != AnimatorParameterType::Trigger))
        return -1;
    return p->boolValue ? 1 : 0;
}

void PoseProgress::step(size_t key, bool up, float duration, float dt) {
    float& w = weights_[key];
    const float target = up ? 1.0f : 0.0f;
    // Before the first advance has finished, the weight jumps to its target. A duration of zero
    // also lands here, which keeps it out of the division below.
    if (!started_ || !(duration > 0)) {
        w = target;
        return;
    }
    // With a duration of 0.5 and a dt of 0.1 the weight moves by 0.2, and min or max stops it at
    // the target, so 0.9 goes to 1 and not 1.1. A flag that flips midway turns the weight back
    // from where it stands. A negative dt moves nothing.
    const float by = std::max(dt, 0.0f) / duration;
    w = w < target ? std::min(target, w + by) : std::max(target, w - by);
}

}  // namespace engine
