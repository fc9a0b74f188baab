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

private:
    struct Entry {
        RoutineId id;
        Routine::HandleType coroutine;
        Handle<GameObject> host;
        std::uint64_t waitFrame = 0;
        double waitGame = 0;
        double waitReal = 0;
        bool dead = false;
        bool running = false;
    };
    void Resume(Entry& e);
    bool Ready(Entry& e);
    void Sweep();

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // >0 while a routine runs (sweeping then would free a running frame)
};

}  // namespace engine::detail
