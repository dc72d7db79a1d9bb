/*
 * Turns a component's playback state into mixer voices: one for the main clip and a list for the
 * one-shots. Setters and the pause calls change the stored fields first, then applySettings()
 * pushes them to the voices already started; a new voice takes the same fields from settings().
 * The mixer is reached through mixer(), except in the two play methods, which may be the first to
 * need it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void describe(Type<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("mute", &AudioSource::mute, &AudioSource::setMute)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause);
}

void AudioSource::setVolume(float volume) {
    // Not a number is tested first because std::clamp would let it through: its comparisons with
    // both limits are false.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    applySettings();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::isnan(pitch)
                 ? 1.0f
                 : std::clamp(pitch, VoiceSettings::kLeastPitch, VoiceSettings::kGreatestPitch);
    applySettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    applySettings();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applySettings();
}

void AudioSource::play() {
    if (refuse("play")) return;
    if (!clip) {
        log().warning("AudioSource on " + gameObject().path() + " has no clip to play");
        return;
    }
    AudioSystem& audio = runtime().audio();
    if (voice_) audio.mixer().stop(voice_);
    // Cleared before settings() reads it, or the new voice would start held.
    paused_ = false;
    voice_ = audio.mixer().start(clip.shared(), settings(1, loop_));
    audio.recordStart(*clip);
    // The source is no longer paused, so its held one-shots go on as well.
    applySettings();
}

void AudioSource::stop() {
    // mixer() judges by voice_ and oneShots_, so the voices are stopped before either is cleared;
    // after clearing, it would answer null and they would play on.
    if (AudioMixer* m = mixer()) {
        m->stop(voice_);
        for (const OneShot& s : oneShots_)
            m->stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    paused_ = true;
    applySettings();
}

void AudioSource::unPause() {
    paused_ = false;
    applySettings();
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (refuse("playOneShot")) return;
    if (!oneShot) {
        log().warning("AudioSource on " + gameObject().path() + ": playOneShot without a clip");
        return;
    }
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    AudioSystem& audio = runtime().audio();
    // Dropping ended voices before adding one keeps the list from growing with every shot played.
    forgetEnded();
    const VoiceId voice = audio.mixer().start(oneShot.shared(), settings(scale, false));
    // A voice of 0 is not kept. The scale is stored so that applySettings() can work out the
    // volume again: at volume 0.5, a scale of 1.5 gives 0.75.
    if (voice) oneShots_.push_back({voice, scale});
    audio.recordStart(*oneShot);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* m = mixer();
    return m && !paused_ && m->isActive(voice_);
}

float AudioSource::time() const {
    const AudioMixer* m = mixer();
    if (!m) return 0;
    return float(m->position(voice_).value_or(0));
}

void AudioSource::onEnable() {
    // The clip is tested here so that a source without one does not log play()'s warning each time
    // it is enabled.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

AudioMixer* AudioSource::mixer() const {
    // Nothing was started yet: no need to make the runtime's audio for a question.
    if (!voice_ && oneShots_.empty()) return nullptr;
    return &runtime().audio().mixer();
}

bool AudioSource::refuse(const char* operation) const {
    if (isLive()) return false;
    log().warning("AudioSource on " + gameObject().path() + " is not active; " + operation +
                  " ignored");
    return true;
}

VoiceSettings AudioSource::settings(float volumeScale, bool loop) const {
    // paused_ is passed too, so a one-shot started during a pause is held until unPause() or
    // play().
    return {volume_ * volumeScale, pitch_, loop, mute_, paused_};
}

void AudioSource::applySettings() {
    AudioMixer* m = mixer();
    if (!m) return;
    m->configure(voice_, settings(1, loop_));
    for (const OneShot& s : oneShots_)
        m->configure(s.voice, settings(s.volumeScale, false));
}

void AudioSource::forgetEnded() {
    AudioMixer* m = mixer();
    if (!m) return;
    std::erase_if(oneShots_, [m](const OneShot& s) { return !m->isActive(s.voice); });
}

}  // namespace engine
