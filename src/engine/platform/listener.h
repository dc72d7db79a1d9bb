#pragma once

namespace engine {

// The global audio listener: one volume over every sound (0 to 1) and a pause of all audio.
class Listener {
  public:
    [[nodiscard]] float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is taken as 0.
    void setVolume(float volume);
    [[nodiscard]] bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

  private:
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
