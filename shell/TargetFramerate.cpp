#include "shell/TargetFramerate.h"

namespace roost {

void TargetFramerate::OnEnable() {
    // Once, when the object first comes alive, before the start steps of its scene.
    if (applied_) return;
    applied_ = true;
    FramePacing::vSyncCount = 1;
    FramePacing::targetFrameRate = 60;
}

}  // namespace roost
