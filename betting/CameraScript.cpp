#include "betting/CameraScript.h"

#include "engine/Runtime.h"

namespace roost {

void CameraScript::Update() {
    // The key starts the shake in this very frame, before the shake's own step.
    if (runtime().input.GetKeyDown(engine::Key::Space)) CameraShakeTrigger();
    CameraShake::Update();
}

}  // namespace roost
