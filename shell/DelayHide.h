#pragma once
// Hides its own object once delayTime seconds have passed since it first became active; showing the object
// again later does not start a new countdown. Two clocks, two names:
//   DelayDeactivateObject  game time (the wait pauses while the time scale is 0)
//   DelayDisableObj        real time (the wait runs on whatever the time scale)
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace roost {

template <bool RealTime>
class DelayHide : public engine::Behaviour {
public:
    float delayTime = 0;  // seconds

    void Start() override { StartRoutine(Delay(delayTime)); }
    engine::Routine Delay(float delayTimer) {
        if constexpr (RealTime)
            co_await engine::RealSeconds(delayTimer);
        else
            co_await engine::Seconds(delayTimer);
        gameObject().SetActive(false);
    }
};

using DelayDeactivateObject = DelayHide<false>;
using DelayDisableObj = DelayHide<true>;

}  // namespace roost
