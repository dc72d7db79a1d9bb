#pragma once

namespace engine {

// A platform service that takes part in the frame (physics, input, animation, drawing).
class RuntimeSystem {
  public:
    virtual ~RuntimeSystem() = default;
    // Between frames: what the outside world answered since the last frame (ad networks) is
    // delivered here, on the main thread, before anything of the new frame runs.
    virtual void beginFrame() {}
    virtual void physicsStep(float /*step*/) {}
    virtual void input() {}
    virtual void animatorPass() {}
    virtual void render() {}
};

}  // namespace engine
