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
//
// Routines compose: a routine may await others, which run as its children on its host and end with it.
//
//   co_await Walk();                                       // the child runs now, up to its first wait; the
//                                                          // parent goes on in the routine step it finishes
//   co_await AllOf(Walk(), Crow());                        // both, side by side
//   std::size_t first = co_await AnyOf(Walk(), Seconds(3)); // the first to finish (lowest index on a tie);
//                                                          // the others end there
//   bool done = co_await Timeout(3, Walk());               // Walk, ended after 3 s of game time if still
//   going
//
// A child that fails makes the parent fail with the same error. A member routine of a behaviour whose object
// is gone ends there, and counts as finished.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Compat.h"
#include "engine/Handle.h"

namespace engine {

class Component;
namespace detail {
LifeToken ComponentLife(const Component& c);
struct JoinAwaiter;
}  // namespace detail

// What a suspended routine waits for. The scheduler stamps the start of the wait when the routine suspends.
struct Wait {
    // Join: the children of the awaiter in the promise's `join`.
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until, Join };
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
        detail::JoinAwaiter* join = nullptr;  // while the wait is a Join
        // When the wait began: set by the scheduler in the frame the routine suspended.
        bool stamped = false;
        std::uint64_t waitFrame = 0;
        double waitGame = 0;
        double waitReal = 0;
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
    // The coroutine, still owned by this routine.
    HandleType Get() const { return h_; }

    // Awaiting a routine runs it as a child: `co_await Walk();`.
    detail::JoinAwaiter operator co_await() &&;

private:
    explicit Routine(HandleType h) : h_(h) {}
    HandleType h_{};
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().stamped = false;
    }
    void await_resume() const noexcept {}
};

// Waits for children: every one (all-of) or the first (any-of). It owns them, so they end with it: when the
// parent ends, and for the ones still going when an any-of is decided.
struct JoinAwaiter {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<Routine> children;
    bool any = false;
    std::vector<bool> over;     // by child: finished, failed, or its behaviour gone
    std::size_t first = kNone;  // the first child to finish
    std::exception_ptr error;   // the first child's failure

    // Marks child i over; true when that decides the join.
    bool Finish(std::size_t i);
    bool Decided() const;

    bool await_ready() const noexcept { return children.empty(); }
    // Runs every child up to its first wait; the parent goes straight on when that already decides it.
    bool await_suspend(Routine::HandleType parent);
    std::size_t await_resume();
};

struct TimeoutAwaiter : JoinAwaiter {
    bool await_resume() { return JoinAwaiter::await_resume() == 0; }
};

Routine Waiting(WaitAwaiter wait);
inline Routine AsChild(Routine routine) {
    return routine;
}
inline Routine AsChild(WaitAwaiter wait) {
    return Waiting(std::move(wait));
}
template <class... Children>
JoinAwaiter Join(bool any, Children&&... children) {
    JoinAwaiter join;
    join.any = any;
    (join.children.push_back(AsChild(std::forward<Children>(children))), ...);
    return join;
}
}  // namespace detail

inline detail::JoinAwaiter Routine::operator co_await() && {
    return detail::Join(false, std::move(*this));
}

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

// Waits for every one of the routines (or waits: `Seconds(1)`, `Until(...)`), run side by side.
template <class... Children>
detail::JoinAwaiter AllOf(Children&&... children) {
    return detail::Join(false, std::forward<Children>(children)...);
}
// Waits for the first of them to finish and gives its index; the others end there.
template <class... Children>
detail::JoinAwaiter AnyOf(Children&&... children) {
    return detail::Join(true, std::forward<Children>(children)...);
}
// Runs the routine for at most `seconds` of game time: true when it finished in time, false when it was
// ended.
inline detail::TimeoutAwaiter Timeout(double seconds, Routine routine) {
    return {detail::Join(true, std::move(routine), Seconds(seconds))};
}

// Identifies a started routine so it can be stopped; zero means none.
using RoutineId = std::uint64_t;

}  // namespace engine
