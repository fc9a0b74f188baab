// The loading screen: the fallback name, the bar, removal, and the timed hand-over.
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "flow/LoadingTransitionScript.h"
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
