#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/reflect/codec.h"

namespace engine {

// A component field that holds a clip, or none. It keeps the clip's samples alive.
class ClipRef {
  public:
    ClipRef() = default;
    ClipRef(std::nullptr_t) {}
    explicit ClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    // The clip NAME of the assets; empty, with the reason in the log, when it cannot be had.
    [[nodiscard]] static ClipRef named(std::string_view name) {
        return ClipRef(AudioClips::get(name));
    }

    [[nodiscard]] const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const { return clip_.get(); }
    const AudioClip& operator*() const { return *clip_; }
    explicit operator bool() const { return clip_ != nullptr; }
    [[nodiscard]] const std::shared_ptr<const AudioClip>& shared() const { return clip_; }

    friend bool operator==(const ClipRef&, const ClipRef&) = default;

  private:
    std::shared_ptr<const AudioClip> clip_;
};

// In scene files a clip is its name, "Horn" for assets/audio/Horn.wav, or null. The clip is
// read when the field is written, so a scene that names a missing or bad clip does not load.
template <>
struct Codec<ClipRef> {
    static std::string kind() { return "a clip name"; }
    static Json toJson(const ClipRef& clip) {
        if (!clip) return nullptr;
        return clip->name();
    }
    static std::string fromJson(ClipRef& out, const Json& j, const RefResolver&) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return expected(kind(), j);
        ClipLoad loaded = AudioClips::load(j.get<std::string>());
        if (!loaded.clip) return loaded.error;
        out = ClipRef(std::move(loaded.clip));
        return {};
    }
};

}  // namespace engine
