#pragma once
// Hides its own object once delayTime seconds of real time (the wait runs on whatever the time scale)
// have passed since it first became active. Showing the object again later does not start a new countdown.
#include "engine/Behaviour.h"

namespace roost {

class DelayDisableObj : public engine::Behaviour {
public:
    float delayTime = 0;  // seconds

    void Start() override;
    engine::Routine Delay(float delayTimer);
};

}  // namespace roost
