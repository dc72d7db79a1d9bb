#pragma once

#include "engine/core/component.h"

namespace engine {

template <class T>
class Type;

// A particle effect as data: whether it plays and how it emits; the window's drawing
// simulates the particles. It plays from its object's activation when playOnAwake is set, and
// deactivation (or disabling) stops it. Play time is game time, so a paused game freezes it.
class ParticleSystem final : public Component {
  public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;       // seconds of emission per cycle
    float startLifetime = 5;  // seconds each particle lives
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles emitted per second

    void onEnable() override;
    void onDisable() override;

    // Starts from the beginning of the cycle; restarts a system that is already playing. A
    // system that is not live does not play, as its drawing would not run either.
    void play();
    void stop();
    // Playing and, when not looping, not yet past the last particle's life.
    [[nodiscard]] bool isPlaying() const;
    // Playing and still within the emission time (always, when looping), with emission on.
    [[nodiscard]] bool isEmitting() const;
    // Game seconds since play, 0 when stopped.
    [[nodiscard]] double time() const;

  private:
    bool playing_ = false;
    double startedAt_ = 0;
};

void describe(Type<ParticleSystem>& t);

}  // namespace engine
