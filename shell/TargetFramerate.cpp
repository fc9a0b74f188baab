#include "shell/TargetFramerate.h"

#include "engine/Runtime.h"

namespace roost {

void TargetFramerate::OnEnable() {
    // Once, when the object first comes alive, before the start steps of its scene.
    if (applied_) return;
    applied_ = true;
    runtime().vSyncCount = 1;
    runtime().targetFrameRate = 60;
}

}  // namespace roost
