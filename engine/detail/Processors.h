#pragma once
// How many threads the engine's shared-out work (rasterising, compressing) is worth cutting into.
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

#include "engine/Platform.h"

namespace engine::detail {

// The processors this process may run on: one held to a few cores (taskset, a phone keeping it on its small
// cores) gets as many threads as it has, not as the machine has.
inline unsigned UsableProcessors() {
    if (!platform::ThreadsAvailable()) return 1;  // the work is done on the calling thread
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine::detail
