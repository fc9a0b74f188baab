#pragma once
// Timed routines: straight-line C++20 coroutines that wait game time, real time, a frame or a condition.
//
//   Routine GameManager::Intro() {
//       co_await RealSeconds(2);
//       ...
//   }
//   StartRoutine(Intro());            // runs Intro now, up to its first wait
//
// A routine belongs to the object it is started on (its host) and ends for good when the host is deactivated
// or destroyed. A routine that is a member of a behaviour also ends when that behaviour's object is
// destroyed, so `this` is never used after it is gone. Every wait, even of zero seconds, resumes on a later
// frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Handle.h"

namespace engine {

class Component;
namespace detail {
LifeToken ComponentLife(const Component& c);
}

// What a suspended routine waits for. The scheduler stamps the start of the wait when the routine suspends.
struct Wait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        promise_type() = default;
        // A member coroutine receives its object first: remember it, so the routine dies with it.
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&...) : owner(detail::ComponentLife(self)), hasOwner(true) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Wait wait;
        std::weak_ptr<const bool> owner;
        bool hasOwner = false;
        std::exception_ptr error;
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    HandleType Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(HandleType h) : h_(h) {}
    HandleType h_{};
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled by the time scale; stalls at time scale 0).
inline detail::WaitAwaiter Seconds(double s) {
    return {{Wait::Kind::GameSeconds, s, {}}};
}
// Waits this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(double s) {
    return {{Wait::Kind::RealSeconds, s, {}}};
}
// Waits until the next frame's routine step.
inline detail::WaitAwaiter NextFrame() {
    return {{Wait::Kind::NextFrame, 0, {}}};
}
// Waits until the condition holds; tested once per frame from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{Wait::Kind::Until, 0, std::move(condition)}};
}

// Identifies a started routine so it can be stopped; zero means none.
using RoutineId = std::uint64_t;

}  // namespace engine
