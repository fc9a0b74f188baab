#include "shell/Game.h"
#include "shell/AlreadyOpenScene.h"

#include <algorithm>
#include <map>

#include "arcade/ArcadeScene.h"
#include "betting/GameScene.h"
#include "engine/JsonRecord.h"
#include "engine/UiBuild.h"
#include "gacha/GachaScene.h"
#include "pen/PenScene.h"
#include "saved/AccessFile.h"
#include "saved/Records.h"
#include "saved/SaveNames.h"
#include "saved/Settings.h"
#include "shell/DevScene.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenuScene.h"
#include "shell/SaveNotice.h"
#include "shell/SettingsScript.h"
#include "shell/SoundVolumeFollower.h"
#include "tutorial/TutorialScene.h"

namespace roost {

engine::RuntimeConfig GameConfig(std::string dataDir, std::uint64_t seed, int ramMB) {
    engine::RuntimeConfig config;
    config.dataDir = std::move(dataDir);
    config.seed = seed;
    config.ramMB = ramMB;
    config.layers = {"Default", "TransparentFX", "Ignore Raycast", "Ground", "Water",
                     "UI",      "Chicken1",      "Chicken2"};
    return config;
}

void DecorateScene(engine::Scene& scene, SettingsScript::Duty duty) {
    SettingsScript* settings = nullptr;
    for (auto& root : scene.Roots())
        if ((settings = root->GetComponentInChildren<SettingsScript>(true))) break;
    if (!settings) settings = &scene.CreateObject("SceneSettings").AddComponent<SettingsScript>();
    settings->duty = duty;

    std::vector<engine::AudioSource*> sources;
    for (auto& root : scene.Roots()) root->GetComponentsInChildren(sources, true);
    for (engine::AudioSource* source : sources) {
        auto& music = settings->bgMusic;
        if (source != settings->bgSong && std::find(music.begin(), music.end(), source) == music.end())
            music.push_back(source);
    }
    settings->gameObject().AddComponent<SoundVolumeFollower>().settings = settings;
    // The loading screen lasts a moment and goes with its scene: its target says it instead.
    if (scene.Name() != "LoadingScene") SaveNotice::Build(scene);
}

namespace {
// Every scene gets the settings: its sounds follow the volume, its labels the language.
engine::SceneBuilder Decorated(void (*build)(engine::Scene&),
                               SettingsScript::Duty duty = SettingsScript::Duty::None) {
    return [build, duty](engine::Scene& s) {
        build(s);
        DecorateScene(s, duty);
    };
}
}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("LoadingScene", Decorated(BuildLoadingScene));
    scenes.Register("SampleScene", Decorated(BuildMainMenuScene, SettingsScript::Duty::Menu));
    scenes.Register("Game", Decorated(BuildGameScene));
    scenes.Register("ArcadeScene", Decorated(BuildArcadeScene));
    scenes.Register("GachaScene", Decorated(BuildGachaScene));
    scenes.Register("TutorialScene", Decorated(BuildTutorialScene));
    scenes.Register("PenScene", Decorated(BuildPenScene));
    scenes.Register("DevScene", Decorated(BuildDevScene));
    scenes.Register(kAlreadyOpenScene, BuildAlreadyOpenScene);
}

void PrepareRuntime(engine::Runtime& runtime) {
    runtime.text.Load(runtime.resources);
    // The settings are read once, here; the first screen already speaks the stored language.
    const Settings& settings = Settings::Of(runtime);
    if (settings.Stored()) runtime.text.SetLanguage(LanguageCode(settings.Speaks()));
    runtime.access = ReadAccessibility(runtime);
    // What the full-screen adverts tell the player: the gold advert pays when watched to the end; the
    // support advert gives nothing and says thanks; the forced break is only a break.
    runtime.ads.SetLook(
        "GoldAds", true,
        {.title = "ads.title.gold", .countdown = "ads.countdown.gold", .finished = "ads.done.gold"});
    runtime.ads.SetLook(
        "rewardedVideo", false,
        {.title = "ads.title.support", .countdown = "ads.countdown.support", .finished = "ads.done.support"});
}

}  // namespace roost
