#include "betting/CameraScript.h"

#include "engine/Runtime.h"

namespace roost {

void CameraScript::Update() {
    if (runtime().input.GetKeyDown(engine::Key::Space)) CameraShakeTrigger();
}

}  // namespace roost
