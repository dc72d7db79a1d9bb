#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/time.h"
#include "engine/support/coroutine.h"

namespace engine {

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, NextFrame, GameTime, UnscaledTime };
    Kind kind = Kind::None;
    Ticks until = 0;    // game or unscaled time to resume at
    int64_t frame = 0;  // frame in which it suspended
};

// A timed sequence: a coroutine that a component runs. It does nothing until started on a
// component (Component::startSequence), which runs its first step at once.
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the runtime.
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

namespace detail {
// The current frame number and clocks, read by the awaitables below.
int64_t sequenceFrame();
Ticks sequenceGameTicks();
Ticks sequenceUnscaledTicks();
}  // namespace detail

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = {SequenceWait::Kind::NextFrame, 0, detail::sequenceFrame()};
    }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    Ticks delay;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        if (unscaled)
            h.promise().wait = {SequenceWait::Kind::UnscaledTime,
                                addTicks(detail::sequenceUnscaledTicks(), delay),
                                detail::sequenceFrame()};
        else
            h.promise().wait = {SequenceWait::Kind::GameTime,
                                addTicks(detail::sequenceGameTicks(), delay),
                                detail::sequenceFrame()};
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the updates.
[[nodiscard]] inline NextFrameAwaiter nextFrame() {
    return {};
}
// Resumes once `s` seconds of game time have passed (frozen while the time scale is 0).
[[nodiscard]] inline SecondsAwaiter seconds(double s) {
    return {toTicks(s), false};
}
// Resumes once `s` seconds of real time have passed, whatever the time scale.
[[nodiscard]] inline SecondsAwaiter realSeconds(double s) {
    return {toTicks(s), true};
}

}  // namespace engine
