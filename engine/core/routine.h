#pragma once
// Routines: C++20 coroutines started on a component.
//
//   Routine Blink(Renderer* r) {
//       for (int i = 0; i < 5; ++i) {
//           r->visible = !r->visible;
//           co_await Seconds(0.1f);
//       }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine runs inside StartRoutine up to its first wait. After that it is
// resumed in phase 5 of a frame (after Update and the named calls) once its wait
// is over:
// - Seconds(s): s seconds of scaled time have passed (waits while the time scale is 0).
// - RealSeconds(s): s seconds of unscaled time (runs during a pause).
// - NextFrame(): the next frame.
// - Until(pred): the first frame whose phase 5 finds pred() true (checked once a frame).
// - co_await handle: until another routine has finished or was stopped.
// A routine started during phase 5 is first resumed in the next frame. A routine
// is stopped (its frame destroyed, locals released) by StopRoutine,
// StopAllRoutines, or when its object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace ob {

struct RoutineWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Until, Routine } kind = Kind::None;
    double until = 0;   // clock value for ScaledTime / RealTime
    int64_t frame = 0;  // frame the wait was made in (NextFrame)
    std::function<bool()> predicate;
    uint64_t routine = 0;  // id of the routine awaited
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Names a started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace routine_detail {
double ScaledClock();
double RealClock();
int64_t FrameCount();
}  // namespace routine_detail

struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::ScaledTime, routine_detail::ScaledClock() + seconds, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::RealTime, routine_detail::RealClock() + seconds, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, routine_detail::FrameCount(), {}, 0};
    }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0, 0, predicate, 0};
    }
    void await_resume() const noexcept {}
};

struct AwaitRoutine {
    RoutineHandle other;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Routine, 0, 0, {}, other.id};
    }
    void await_resume() const noexcept {}
};
inline AwaitRoutine operator co_await(RoutineHandle h) {
    return AwaitRoutine{h};
}

}  // namespace ob
