#pragma once
// Hides its own object once delayTime seconds of game time (the wait pauses while the time scale is 0)
// have passed since it first became active. Showing the object again later does not start a new countdown.
#include "engine/Behaviour.h"

namespace roost {

class DelayDeactivateObject : public engine::Behaviour {
public:
    float delayTime = 0;  // seconds

    void Start() override;
    engine::Routine Delay(float delayTimer);
};

}  // namespace roost
