#pragma once
// Frame time as every behaviour sees it. The clocks are read once per frame so every routine and tick of one
// frame sees the same values.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0;               // game time since the run began, seconds (scaled)
    double unscaledTime = 0;       // real time since the run began, seconds
    float deltaTime = 0;           // this frame's game-time step: unscaledDeltaTime * timeScale
    float unscaledDeltaTime = 0;   // this frame's real-time step
    float timeScale = 1;           // 0 freezes game time, ticks still run
    float fixedDeltaTime = 0.02f;  // physics step, game time
    std::uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
};

}  // namespace engine
