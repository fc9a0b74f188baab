#pragma once
// Runs the routines of one runtime. Entries are kept in start order; a routine is resumed in the routine step
// of a frame after the one in which it began to wait, once its wait is over, and ends for good when its host
// is no longer active, when the behaviour it belongs to is gone, or when it is stopped.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine::detail {

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();

    RoutineId Start(GameObject& host, Routine routine);
    void ResumeReady();
    void Stop(RoutineId id);
    // Ends every routine whose host is `root` or below it.
    void StopUnder(const GameObject& root);
    // Ends every routine hosted in the scene.
    void StopInScene(const Scene& scene);
    std::size_t Count() const;
    // Real seconds until a routine would go on: 0 for one that looks at a condition every frame or waits
    // for the next one, infinity when none waits for anything.
    double NextDueIn() const;

private:
    struct Entry {
        RoutineId id;
        Routine::HandleType coroutine;
        Handle<GameObject> host;
        bool dead = false;
        bool running = false;
    };
    void Resume(Entry& e);
    // Logs a failure; marks a finished or failed routine dead.
    void Settle(Entry& e);
    // False when the host or the owning behaviour is gone (then the entry is dead).
    bool Ready(Entry& e);
    // Stamps the start of the wait of a routine that just suspended, and of its children's.
    void Stamp(Routine::HandleType h);
    bool WaitOver(Routine::HandleType h);
    // Resumes the routine (its children first, for a join) if its wait is over; true once it is over:
    // finished, failed, or its behaviour gone.
    bool Advance(Routine::HandleType h);
    void Sweep();

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // >0 while a routine runs (sweeping then would free a running frame)
};

}  // namespace engine::detail
