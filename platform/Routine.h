#pragma once
// Timed routines: C++20 coroutines that a component owns and the engine resumes once a frame.
//
//   Routine Blink(Handle<SpriteRenderer> sprite) {
//       while (true) { ...; co_await NextFrame(); }
//   }
//   component.StartRoutine(Blink(handle));
//
// The body runs at once inside StartRoutine up to its first wait. `co_await NextFrame()` resumes in the
// next frame, after OnFrame; `co_await WaitSeconds(t)` starts counting at the end of the current frame and
// resumes in the first frame by which t seconds of frame time have passed. Parameters are taken by value:
// a routine outlives the call that made it, so never capture locals in a coroutine lambda.
//
// An exception that leaves a routine's body ends that routine only: the engine logs an error naming the
// routine's object and the exception's message, and the frame goes on with every other routine and hook.

#include <cstdint>
#include <exception>
#include <utility>
#include "platform/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

enum class RoutineWait { None, NextFrame, Seconds };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double waitSeconds = 0;
        // What escaped the body; the routine is then at its final suspension, done.
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    void Resume() { handle_.resume(); }
    promise_type& Promise() const { return handle_.promise(); }

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
