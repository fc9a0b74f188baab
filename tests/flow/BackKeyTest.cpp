// The back key of every scene, built by its own builder: with nothing open it leaves the way the scene's back
// button does (the tutorial after asking), with the clock running again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

struct BackCase {
    const char* scene;
    engine::Key key;
    const char* leadsTo;
    bool freezesTime;        // has an intro or a critical panel that stops the clock
    bool asksFirst = false;  // the key asks whether to leave; the answer "Leave" leaves
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.scene << (c.key == engine::Key::Back ? " back key" : " Escape");
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, WithNothingOpenLeavesTheScene) {
    const BackCase c = GetParam();
    test::TempDir dir;
    engine::RuntimeConfig config = GameConfig(dir.str(), 1, 8192);
    config.logToStderr = false;
    engine::Runtime rt(config);
    RegisterScenes(rt.scenes);
    PrepareRuntime(rt);
    rt.prefs.SetInt(pref::kFirstCounter, 1);  // the match, not the tutorial it sends a first player to
    rt.scenes.LoadNow(c.scene);
    rt.Step();
    if (c.freezesTime) rt.SetTimeScale(0);

    rt.input.PressKey(c.key);
    rt.Step();
    if (c.asksFirst) {
        EXPECT_EQ(rt.scenes.ActiveSceneName(), c.scene);
        engine::GameObject* leave = rt.Find("LeaveButton");
        ASSERT_TRUE(leave && leave->ActiveInHierarchy());
        leave->GetComponent<engine::Button>()->Click();
        rt.Step();
    }
    EXPECT_EQ(rt.scenes.ActiveSceneName(), c.leadsTo);
    EXPECT_EQ(rt.time.timeScale, 1);
    LoadingTarget::sceneName.reset();
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, BackKey,
    ::testing::Values(BackCase{"Game", engine::Key::Escape, "SampleScene", true},
                      BackCase{"Game", engine::Key::Back, "SampleScene", true},
                      BackCase{"GachaScene", engine::Key::Escape, "SampleScene", false},
                      BackCase{"GachaScene", engine::Key::Back, "SampleScene", false},
                      BackCase{"TutorialScene", engine::Key::Escape, "SampleScene", false, true},
                      BackCase{"TutorialScene", engine::Key::Back, "SampleScene", false, true},
                      BackCase{"ArcadeScene", engine::Key::Escape, "LoadingScene", true},
                      BackCase{"ArcadeScene", engine::Key::Back, "LoadingScene", true}));

}  // namespace
}  // namespace roost
