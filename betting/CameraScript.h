#pragma once
// The main camera's shaker in the match: a short jitter around the rest position when a heavy strike lands,
// which the space key also starts, as a small toy. Each frame it looks at the key first, so the frame of the
// press already trembles; a trigger from the fight sets the time left and the shaker's next tick jitters.
// With calm motion asked for, the time runs the same and the camera stays where it rests.
#include "fight/CameraShake.h"

namespace roost {

class CameraScript : public CameraShake {
public:
    void Update() override;
    // Restarts the shake at 0.3 seconds (it does not add to a running one).
    void TriggerShake() { shakeDuration = 0.3f; }
};

}  // namespace roost
