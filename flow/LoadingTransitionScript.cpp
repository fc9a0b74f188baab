/*
 * Counts game time, then stores the target before loading the loading screen, so the name is there
 * to read.
 */
#include "flow/LoadingTransitionScript.h"

#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"

namespace roost {

void LoadingTransitionScript::Update() {
    if (loadingDelayTimer >= kHandOverSeconds) {
        LoadingTarget::sceneName = sceneName;
        runtime().scenes.LoadScene(LoadingTarget::kLoadingScene);
        return;
    }
    loadingDelayTimer += runtime().time.deltaTime;
}

}  // namespace roost
