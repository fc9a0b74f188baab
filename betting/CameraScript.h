#pragma once
// The main camera's shaker in the match: the same shake as the arcade's CameraShake (a short jitter around
// the rest position when a heavy strike lands), which the space key also starts, as a small toy.
#include "fight/CameraShake.h"

namespace roost {

class CameraScript : public CameraShake {
public:
    void Update() override;
    // Restarts the shake at 0.3 seconds (it does not add to a running one); it runs from the next frame.
    void TriggerShake() { CameraShakeTrigger(); }
};

}  // namespace roost
