/*
 * Runs a join: each child is resumed in order up to its first wait, its end is recorded, and the
 * parent is suspended only while the outcome is still open.
 */
#include "engine/Routine.h"

namespace engine::detail {

Routine Waiting(WaitAwaiter wait) {
    co_await std::move(wait);
}

bool JoinAwaiter::Finish(std::size_t i) {
    if (over[i]) return Decided();
    over[i] = true;
    if (first == kNone) first = i;
    if (Routine::HandleType child = children[i].Get(); child && child.promise().error && !error)
        error = child.promise().error;
    return Decided();
}

bool JoinAwaiter::Decided() const {
    if (error) return true;
    std::size_t done = 0;
    for (bool o : over) done += o ? 1 : 0;
    return any ? done > 0 : done == over.size();
}

bool JoinAwaiter::await_suspend(Routine::HandleType parent) {
    over.assign(children.size(), false);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Routine::HandleType child = children[i].Get();
        if (child) child.resume();  // an empty routine is over at once
        // The order of the children matters. With `any` set, if child 0 waits and child 1 ends at
        // once, Finish(1) decides the join: child 2 is never resumed and the parent gets 1.
        if ((!child || child.done()) && Finish(i)) return false;
    }
    parent.promise().wait = Wait{.kind = Wait::Kind::Join};
    parent.promise().join = this;
    parent.promise().stamped = false;
    return true;
}

std::size_t JoinAwaiter::await_resume() {
    if (error) std::rethrow_exception(error);
    return first == kNone ? 0 : first;
}

}  // namespace engine::detail
