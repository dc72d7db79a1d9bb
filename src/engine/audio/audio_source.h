#pragma once

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace engine {

class AudioSystem;

// Plays clips from an object. Sounds run in real time (the time scale does not touch them);
// the listener's pause holds them and its volume scales them. A source sounds only while it
// is live: stopping being live (its object switched off, the component disabled or
// destroyed) stops everything it plays, and becoming live plays `clip` when playOnAwake is
// set, so an object with such a source sounds while it is on.
//
// Every start of a clip (play, playOneShot, playOnAwake) goes into the runtime's record of
// played sounds; a looping clip that wraps around is not a new start.
class AudioSource final : public Component {
  public:
    ClipRef clip;  // what play() plays
    bool playOnAwake = true;

    // Clamped to 0..1 (not a number is 0); applies at once to what is playing.
    [[nodiscard]] float volume() const { return volume_; }
    void setVolume(float volume);
    // Whether play() wraps around; applies at once to a clip that is playing.
    [[nodiscard]] bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Playback rate of everything the source plays (1 as recorded, 2 an octave up), held to
    // the mixer's range (not a number is 1); applies at once to what is playing.
    [[nodiscard]] float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // Silences the source without stopping it.
    [[nodiscard]] bool mute() const { return mute_; }
    void setMute(bool mute);

    // Plays `clip` from its start, ending what play() started before; one-shots go on. A
    // source that is not live, or has no clip, plays nothing (with a warning in the log).
    void play();
    // Ends everything the source plays, one-shots included.
    void stop();
    // Holds everything the source plays where it is; unPause() goes on from there, and
    // play() starts over.
    void pause();
    void unPause();
    // Plays `oneShot` once beside whatever else plays, at volume() x volumeScale (0 and up),
    // unaffected by later changes to clip or loop.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1);

    // The clip play() started is sounding: not ended, stopped or paused by the source. A
    // paused listener does not change it.
    [[nodiscard]] bool isPlaying() const;
    // Seconds into the clip play() started (paused or not); 0 once it ended or stopped.
    [[nodiscard]] float time() const;

    void onEnable() override;
    void onDisable() override;

  private:
    struct OneShot {
        VoiceId voice = 0;
        float volumeScale = 1;
    };

    [[nodiscard]] AudioMixer* mixer() const;
    [[nodiscard]] bool refuse(const char* operation) const;
    [[nodiscard]] VoiceSettings settings(float volumeScale, bool loop) const;
    void applySettings();
    void forgetEnded();

    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

void describe(Type<AudioSource>& t);

}  // namespace engine
