#pragma once

// What a renderer or an image shows while its animator's flags are up, as scene data: the
// animator pass turns the tables into the pose fields the window draws.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/reflect/codec.h"

namespace engine {

class Animator;

// While `flag` is up the shape stands moved by `offset` and turned by `rotation` (Euler
// degrees), both in its object's local, unscaled space; it gets there, and back once the flag is
// down, evenly over `duration` seconds (at once for 0).
struct PoseKey {
    std::string flag;
    Vec3 offset;
    Vec3 rotation;
    float duration = 0;
};

// While `flag` is up the image's opacity goes to `alpha`, evenly over `duration` seconds.
struct TintKey {
    std::string flag;
    float alpha = 1;
    float duration = 0;
};

// In scene files {"flag": "OpenDoor", "offset": [x, y, z], "rotation": [x, y, z],
// "duration": 0.5}; only "flag" is required.
template <>
struct Codec<PoseKey> {
    static std::string kind() {
        return "a pose {\"flag\", \"offset\", \"rotation\", \"duration\"}";
    }
    static Json toJson(const PoseKey& key);
    static std::string fromJson(PoseKey& out, const Json& j, const RefResolver& resolver);
};

// In scene files {"flag": "FadeIn", "alpha": 1, "duration": 0.3}; only "flag" is required.
template <>
struct Codec<TintKey> {
    static std::string kind() { return "a tint {\"flag\", \"alpha\", \"duration\"}"; }
    static Json toJson(const TintKey& key);
    static std::string fromJson(TintKey& out, const Json& j, const RefResolver& resolver);
};

// How far each key of a table has come, 0 at rest to 1 at the key's pose, and where its
// holder sits in the animator pass's list. Runtime state, never saved.
class PoseProgress {
  public:
    static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();

    // The first call after restart() puts each key where its flag is, so a table never opens
    // part way; later ones move each toward its flag by dt / duration. The animator is the one
    // of the holder's object or its nearest parent with one; a key whose flag it does not
    // declare as a bool or a trigger stays at rest, and its name is returned once, for a warning.
    template <class Key>
    [[nodiscard]] std::vector<std::string> advance(const std::vector<Key>& keys,
                                                   const Animator* animator, float dt) {
        std::vector<std::string> unknown;
        weights_.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const int up = flagState(animator, keys[i].flag);
            if (up < 0 && !started_) unknown.push_back(keys[i].flag);
            step(i, up > 0, keys[i].duration, dt);
        }
        started_ = true;
        return unknown;
    }
    void restart() { started_ = false; }
    [[nodiscard]] float weight(size_t key) const {
        return key < weights_.size() ? weights_[key] : 0.0f;
    }

    size_t slot = kNoSlot;

  private:
    // 1 up, 0 down, -1 no such bool or trigger.
    [[nodiscard]] static int flagState(const Animator* animator, const std::string& flag);
    void step(size_t key, bool up, float duration, float dt);

    std::vector<float> weights_;
    bool started_ = false;
};

}  // namespace engine
