#include "engine/audio/audio_output.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"

namespace engine {

void HeadlessAudioOutput::frameEnded(AudioMixer& mixer, double seconds) {
    // A paused listener holds every sound; the time of the pause is not owed afterwards.
    if (mixer.masterPaused() || !(seconds > 0)) return;
    owed_ += seconds * mixer.sampleRate();
    const double whole = std::floor(owed_);
    owed_ -= whole;
    mixer.advance(size_t(whole));
    framesAdvanced_ += uint64_t(whole);
}

}  // namespace engine
