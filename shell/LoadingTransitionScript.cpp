/*
 * Adds up game time in Update and, once kHandOverSeconds is reached, sets the target scene and
 * loads the loading screen.
 */
#include "shell/LoadingTransitionScript.h"

#include "engine/Runtime.h"
#include "shell/LoadingScript.h"

namespace roost {

void LoadingTransitionScript::Update() {
    if (loadingDelayTimer >= kHandOverSeconds) {
        LoadingScript::sceneName = sceneName;
        runtime().scenes.LoadScene(LoadingScript::kSceneName);
        return;
    }
    loadingDelayTimer += runtime().time.deltaTime;
}

}  // namespace roost
