/*
 * Starts a countdown in Start and switches off the object it sits on when the game-time wait ends.
 */
#include "shell/DelayDeactivateObject.h"

#include "engine/GameObject.h"

namespace roost {

void DelayDeactivateObject::Start() {
    StartRoutine(Delay(delayTime));
}

engine::Routine DelayDeactivateObject::Delay(float delayTimer) {
    co_await engine::Seconds(delayTimer);
    gameObject().SetActive(false);
}

}  // namespace roost
