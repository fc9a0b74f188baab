/*
 * Runs coroutines on behalf of game objects, a step at a time. Start runs a routine at once up to
 * its first wait and keeps it as an entry; ResumeReady later walks the entries, and Advance
 * resumes those whose wait is over, going down through joined children first. After a resume,
 * Stamp notes the frame and both clocks, which WaitOver and DueIn measure from. Stopping, failing
 * and finishing only mark an entry dead; Sweep destroys the coroutine once depth_ says no routine
 * is on the stack.
 */
#include "engine/detail/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Scene.h"

namespace engine::detail {

namespace {
// Waits compare accumulated double time; this absorbs the rounding of summing 1/60 steps.
constexpr double kTimeEpsilon = 1e-6;

bool IsUnder(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent())
        if (object == &root) return true;
    return false;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->coroutine) e->coroutine.destroy();
}

// The routine runs on the caller's stack before this returns, so it may already be over when its
// id comes back. An id of 0 means nothing was started.
RoutineId RoutineScheduler::Start(GameObject& host, Routine routine) {
    auto coroutine = routine.Release();
    if (!coroutine) return 0;
    if (!host.ActiveInHierarchy() || host.IsBeingDestroyed()) {
        log_.Warning("Routine not started: '" + host.Path() + "' is inactive");
        // Release handed the coroutine over, so it would leak if it were not destroyed here.
        coroutine.destroy();
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->coroutine = coroutine;
    entry->host = host.GetHandle();
    // Entries are held by pointer, so this reference survives entries_ growing when the routine
    // starts others from inside Resume.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineId id = e.id;
    Resume(e);
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    ++depth_;
    e.coroutine.resume();
    Stamp(e.coroutine);
    --depth_;
    e.running = false;
    Settle(e);
}

// An exception ends here, in the log, so one failed routine does not keep the others from running.
// The entry is marked and not erased, because the callers still use their reference to it.
void RoutineScheduler::Settle(Entry& e) {
    auto& promise = e.coroutine.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log_.Error(std::string("A routine failed: ") + ex.what());
        } catch (...) {
            log_.Error("A routine failed");
        }
        e.dead = true;
    } else if (e.coroutine.done()) {
        e.dead = true;
    }
}

void RoutineScheduler::Stamp(Routine::HandleType h) {
    if (!h || h.done()) return;
    auto& promise = h.promise();
    if (!promise.stamped) {
        promise.stamped = true;
        promise.waitFrame = time_.frameCount;
        promise.waitGame = time_.time;
        promise.waitReal = time_.unscaledTime;
    }
    // Children begin waiting along with their parent; one already stamped keeps its earlier start.
    if (promise.wait.kind == Wait::Kind::Join && promise.join)
        for (Routine& child : promise.join->children) Stamp(child.Get());
}

bool RoutineScheduler::WaitOver(Routine::HandleType h) {
    auto& promise = h.promise();
    // No wait ends in the frame it began, so even one of 0 seconds lasts until a later frame.
    if (time_.frameCount <= promise.waitFrame) return false;
    const Wait& wait = promise.wait;
    switch (wait.kind) {
        case Wait::Kind::GameSeconds:
            // A wait of 0.5 at 1/60 steps ends on the 30th, even if they add up to 0.4999999999.
            return time_.time - promise.waitGame >= wait.seconds - kTimeEpsilon;
        case Wait::Kind::RealSeconds:
            return time_.unscaledTime - promise.waitReal >= wait.seconds - kTimeEpsilon;
        case Wait::Kind::Until:
            try {
                return !wait.condition || wait.condition();
            } catch (...) {
                log_.Error("A routine's wait condition failed");
                promise.error = std::current_exception();
                return true;
            }
        case Wait::Kind::Join:
        case Wait::Kind::NextFrame:
        case Wait::Kind::None:
            return true;
    }
    return true;
}

// True once the routine is over, also when its owner has gone or its condition threw. A join
// advances its children in order until Finish reports it decided; the parent then resumes in this
// same call.
bool RoutineScheduler::Advance(Routine::HandleType h) {
    if (!h || h.done()) return true;
    auto& promise = h.promise();
    if (promise.hasOwner && promise.owner.expired()) return true;
    if (promise.wait.kind == Wait::Kind::Join && promise.join) {
        JoinAwaiter& join = *promise.join;
        bool decided = join.Decided();
        for (std::size_t i = 0; i < join.children.size() && !decided; ++i)
            if (!join.over[i] && Advance(join.children[i].Get())) decided = join.Finish(i);
        if (!decided) return false;
    } else if (!WaitOver(h)) {
        return false;
    }
    if (promise.error) return true;  // a failed wait condition: not resumed
    // Cleared before the resume, since the body may reach another join and set this again.
    promise.join = nullptr;
    h.resume();
    Stamp(h);
    return h.done();
}

bool RoutineScheduler::Ready(Entry& e) {
    GameObject* host = e.host.get();
    auto& promise = e.coroutine.promise();
    // An inactive host ends the routine for good: activating it again does not bring it back.
    if (!host || !host->ActiveInHierarchy() || (promise.hasOwner && promise.owner.expired())) {
        e.dead = true;
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeReady() {
    // Index loop: routines started while this runs are appended and wait for a later frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // A running routine is not suspended, and resuming it again would be undefined behaviour.
        if (e.dead || e.running || !Ready(e)) continue;
        e.running = true;
        ++depth_;
        const bool over = Advance(e.coroutine);
        --depth_;
        e.running = false;
        if (over) {
            Settle(e);
            // Settle finds neither an error nor an end when the owner expired, so the entry is
            // marked here as well.
            e.dead = true;
        }
    }
    Sweep();
}

// A routine may stop itself: it runs on to its next suspension, and a sweep after that frees it.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
    Sweep();
}

void RoutineScheduler::StopUnder(const GameObject& root) {
    for (auto& e : entries_)
        if (!e->dead && IsUnder(e->host.get(), root)) e->dead = true;
    Sweep();
}

void RoutineScheduler::StopInScene(const Scene& scene) {
    for (auto& e : entries_) {
        GameObject* host = e->host.get();
        // A routine whose host is gone is ended too, whatever scene it was in.
        if (!host || &host->scene() == &scene) e->dead = true;
    }
    Sweep();
}

namespace {
// Real seconds until the routine's wait is over (a join: until the first of its children's is).
double DueIn(Routine::HandleType h, const Time& time) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (h.done()) return kNever;
    const auto& promise = h.promise();
    if (!promise.stamped) return 0;
    const Wait& wait = promise.wait;
    switch (wait.kind) {
        case Wait::Kind::GameSeconds:
            // Game time left, turned into real time: a wait of 2 begun at 10, with the clock at 11
            // and a scale of 0.5, is due in 2 real seconds. At scale 0 it never comes due.
            return time.timeScale > 0 ? (promise.waitGame + wait.seconds - time.time) / time.timeScale
                                      : kNever;
        case Wait::Kind::RealSeconds:
            return promise.waitReal + wait.seconds - time.unscaledTime;
        case Wait::Kind::Join: {
            if (!promise.join) return 0;
            double due = kNever;
            for (std::size_t i = 0; i < promise.join->children.size(); ++i)
                if (!promise.join->over[i]) due = std::min(due, DueIn(promise.join->children[i].Get(), time));
            return due;
        }
        // A condition can turn true at any moment, so it has to be looked at every frame.
        case Wait::Kind::Until:
        case Wait::Kind::NextFrame:
        case Wait::Kind::None:
            return 0;
    }
    return 0;
}
}  // namespace

// Infinity when no live routine has a wait that will run out; an overdue wait gives 0, not a
// negative time.
double RoutineScheduler::NextDueIn() const {
    double due = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) {
        if (e->dead) continue;
        due = std::min(due, DueIn(e->coroutine, time_));
        if (due <= 0) break;
    }
    return std::max(due, 0.0);
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;  // a routine is on the stack; the next sweep frees what ended
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->dead || e->running) return false;
        e->coroutine.destroy();
        return true;
    });
}

}  // namespace engine::detail
