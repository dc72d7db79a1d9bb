/*
 * Creates a runtime's audio on first use and keeps some output in place, a headless one when none
 * is given. mix() and render() both copy the listener's volume and pause into the mixer first, so
 * a change made during the frame counts.
 */
#include "engine/audio/audio_system.h"

#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

AudioSystem& Runtime::audio() {
    if (!audio_) {
        audio_ = std::make_shared<AudioSystem>(*this);
        addSystem(*audio_);
    }
    return *audio_;
}

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), output_(std::make_unique<HeadlessAudioOutput>()) {}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<HeadlessAudioOutput>();
}

void AudioSystem::mix(float* out, size_t frames) {
    applyListener();
    mixer_.mix(out, frames);
}

void AudioSystem::recordStart(const AudioClip& clip) {
    runtime_.platform().playedSounds().record({clip.name()});
}

void AudioSystem::render() {
    applyListener();
    // The unscaled frame time is passed, so scaling game time does not alter it.
    output_->frameEnded(mixer_, runtime_.clock().unscaledDeltaTime);
}

void AudioSystem::applyListener() {
    const Listener& listener = runtime_.listener();
    mixer_.setMaster(listener.volume(), listener.paused());
}

}  // namespace engine
