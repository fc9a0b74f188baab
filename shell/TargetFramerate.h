#pragma once
// Asks for one frame per display refresh at 60 frames per second, as soon as its object is created.
// The window loop reads the request (FramePacing) before its next frame.
#include "engine/Behaviour.h"

namespace roost {

// What the game has asked of the frame loop.
struct FramePacing {
    static inline int vSyncCount = 1;
    static inline int targetFrameRate = 60;
};

class TargetFramerate : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    bool applied_ = false;
};

}  // namespace roost
