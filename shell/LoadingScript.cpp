#include "shell/LoadingScript.h"

#include <algorithm>
#include <memory>

#include "engine/Runtime.h"

namespace roost {

void LoadingScript::Start() {
    if (!LoadingTarget::sceneName) LoadingTarget::sceneName = LoadingTarget::kFallbackScene;
    StartRoutine(loadingScene(*LoadingTarget::sceneName));
}

engine::Routine LoadingScript::loadingScene(std::string loadname) {
    engine::Runtime& rt = runtime();
    std::shared_ptr<engine::AsyncOperation> op = rt.scenes.LoadSceneAsync(loadname);
    if (!op) {
        // An unknown name would leave the player on this screen for ever; the menu is always there.
        rt.log.Error("Loading screen: no scene '" + loadname + "', going to the main menu");
        rt.scenes.LoadScene(LoadingTarget::kFallbackScene);
        co_return;
    }
    while (!op->isDone) {
        // The load reports 0.9 while the built scene waits to be put in place: that is a full bar.
        if (loadingSlider) loadingSlider->SetValue(std::clamp(op->progress / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    rt.scenes.UnloadSceneAsync(LoadingTarget::kLoadingScene);
}

engine::Routine LoadingScript::LoadingDelay(float delayTime) {
    co_await engine::Seconds(delayTime);
    StartRoutine(loadingScene(LoadingTarget::sceneName.value_or(LoadingTarget::kFallbackScene)));
}

void LoadingScript::LoadRandomArt() {
    if (loadingSprites.empty() || !loadingImage) return;
    int index = runtime().looks.Range(0, static_cast<int>(loadingSprites.size()));
    loadingImage->sprite = loadingSprites[static_cast<std::size_t>(index)];
}

}  // namespace roost
