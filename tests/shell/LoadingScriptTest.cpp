// The loading screen: the fallback name, the bar, removal, and the timed hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Ui.h"
#include "flow/LoadingTransitionScript.h"
#include "picture/Pictures.h"
#include "shell/LoadingScript.h"
#include "shell/ShellFixture.h"

namespace roost::test {
namespace {

TEST(LoadingScreen, WithNoNameItLoadsTheMenuAndKeepsTheName) {
    ShellGame game;
    game.Load("LoadingScene");
    EXPECT_EQ(LoadingTarget::sceneName, "SampleScene");
    game.rt->StepFrames(3);
    EXPECT_EQ(game.rt->scenes.ActiveSceneName(), "SampleScene");
    ASSERT_EQ(game.rt->scenes.LoadedScenes().size(), 1u);
}

TEST(LoadingScreen, TheBarIsFullWhileTheSceneWaitsToBePutInPlace) {
    ShellGame game;
    LoadingTarget::sceneName = "DevScene";
    game.Load("LoadingScene");
    auto& bar = game.Get<engine::Slider>("Canvas/BarPanel/LoadingSlider");
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    game.rt->Step();  // the load reports 0.9
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    game.rt->StepFrames(2);
    EXPECT_EQ(game.rt->scenes.ActiveSceneName(), "DevScene");
    EXPECT_EQ(game.rt->scenes.Get("LoadingScene"), nullptr);
}

// The scene a loading screen brings in lies under it for a frame before its start steps run; drawn then, the
// menu would make the backdrop the scene was built with, which its settings replace a frame later.
TEST(LoadingScreen, TheSceneBroughtInIsDrawnOnlyOnceItHasStarted) {
    for (int ram : {2048, 8192}) {
        ShellGame game(ram);
        engine::OffscreenTarget target(320, 240);
        ASSERT_TRUE(target.Ok());
        engine::Renderer renderer(*game.rt, target.Sdl());
        game.rt->scenes.LoadNow("LoadingScene");
        for (int frame = 0; frame < 6; ++frame) {
            game.rt->Step();
            renderer.Draw();
        }
        ASSERT_EQ(game.rt->scenes.ActiveSceneName(), "SampleScene");
        std::vector<std::string> backdrops;
        for (const auto& [path, times] : renderer.Pictures().RasterisedByPath())
            if (path.find("menu_bg_") != std::string::npos) backdrops.insert(backdrops.end(), times, path);
        ASSERT_EQ(backdrops.size(), 1u) << ram << " MB";
        EXPECT_NE(backdrops[0].find(ram > 6144 ? "menu_bg_high" : "menu_bg_low"), std::string::npos) << ram;
    }
}

TEST(LoadingScreen, AnUnknownNameFallsBackToTheMenu) {
    ShellGame game;
    LoadingTarget::sceneName = "NoSuchScene";
    game.Load("LoadingScene");
    game.rt->StepFrames(3);
    EXPECT_EQ(game.rt->scenes.ActiveSceneName(), "SampleScene");
}

TEST(LoadingScreen, LoadingDelayUsesTheNameStoredWhenItsWaitEnds) {
    ShellGame game;
    LoadingTarget::sceneName = "DevScene";
    game.Load("LoadingScene");
    game.rt->StepFrames(3);  // the start step's own load is done: only DevScene is left
    auto& host = game.Get("Main Camera");
    LoadingScript& loading = host.AddComponent<LoadingScript>();
    loading.enabled = false;  // its own start step is not wanted here
    LoadingTarget::sceneName = "SampleScene";
    host.StartRoutine(loading.LoadingDelay(1));
    LoadingTarget::sceneName = "GachaScene";
    game.rt->StepSeconds(1.2);
    EXPECT_NE(game.rt->scenes.Get("GachaScene"), nullptr);
}

TEST(HandOver, StartsFromItsEditorValueAndNeverRunsInFrozenTime) {
    LoadingTransitionScript* handOver = nullptr;
    test::Headless h([&](engine::Scene& s) {
        handOver = &s.CreateObject("HandOver").AddComponent<LoadingTransitionScript>();
        handOver->sceneName = "Elsewhere";
        handOver->loadingDelayTimer = 1.5f;
    });
    h.rt->scenes.Register("LoadingScene", [](engine::Scene&) {});
    LoadingTarget::sceneName.reset();
    h.rt->SetTimeScale(0);
    h.rt->StepSeconds(10);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Test");
    h.rt->SetTimeScale(1);
    h.rt->StepSeconds(0.45);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Test");
    h.rt->StepSeconds(0.1);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "LoadingScene");
    EXPECT_EQ(LoadingTarget::sceneName, "Elsewhere");
    LoadingTarget::sceneName.reset();
}

}  // namespace
}  // namespace roost::test
