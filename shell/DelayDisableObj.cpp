/*
 * Starts a countdown in Start and switches off the object it sits on when the real-time wait ends.
 */
#include "shell/DelayDisableObj.h"

#include "engine/GameObject.h"

namespace roost {

void DelayDisableObj::Start() {
    StartRoutine(Delay(delayTime));
}

engine::Routine DelayDisableObj::Delay(float delayTimer) {
    co_await engine::RealSeconds(delayTimer);
    gameObject().SetActive(false);
}

}  // namespace roost
