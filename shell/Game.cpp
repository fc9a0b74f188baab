#include "shell/Game.h"

#include "betting/GameScene.h"
#include "gacha/GachaScene.h"
#include "shell/DevScene.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenuScene.h"
#include "tutorial/TutorialScene.h"

namespace roost {

engine::RuntimeConfig GameConfig(std::string dataDir, std::uint64_t seed, int ramMB) {
    engine::RuntimeConfig config;
    config.dataDir = std::move(dataDir);
    config.seed = seed;
    config.ramMB = ramMB;
    config.layers = {"Default", "TransparentFX", "Ignore Raycast", "Ground", "Water", "UI", "Chicken1", "Chicken2"};
    return config;
}

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("LoadingScene", BuildLoadingScene);
    scenes.Register("SampleScene", BuildMainMenuScene);
    scenes.Register("Game", BuildGameScene);
    scenes.Register("GachaScene", BuildGachaScene);
    scenes.Register("TutorialScene", BuildTutorialScene);
    scenes.Register("DevScene", BuildDevScene);
}

void PrepareRuntime(engine::Runtime& runtime) {
    for (const auto& dir : runtime.resources.AssetDirs()) runtime.text.LoadDirectory(dir + "/text");
}

}  // namespace roost
