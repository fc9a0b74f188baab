// A scene is drawn once before its behaviours first tick: a health bar that is not wanted yet (the pick
// screen is up, the tutorial has not reached its fight) must already be hidden in that first picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

struct FirstFrameCase {
    const char* scene;
    int firstCounter;  // 0 sends a new player to the tutorial
};

class HealthBarFirstFrame : public testing::TestWithParam<FirstFrameCase> {};

TEST_P(HealthBarFirstFrame, BarsAreHiddenBeforeTheSceneFirstTicks) {
    TempDir dir;
    engine::RuntimeConfig config = GameConfig(dir.str(), 1, 8192);
    config.logToStderr = false;
    engine::Runtime rt(config);
    RegisterScenes(rt.scenes);
    PrepareRuntime(rt);
    rt.prefs.SetInt(pref::kFirstCounter, GetParam().firstCounter);
    rt.scenes.LoadNow(GetParam().scene);
    for (const char* side : {"BlueHealth", "RedHealth"}) {
        engine::GameObject* bar = rt.scenes.ActiveScene()->Find(side, false);
        ASSERT_NE(bar, nullptr) << side;
        engine::GameObject* panel = bar->FindChild("Panel");
        ASSERT_NE(panel, nullptr) << side;
        EXPECT_FALSE(panel->ActiveInHierarchy()) << GetParam().scene << " " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, HealthBarFirstFrame,
                         testing::Values(FirstFrameCase{"Game", 1}, FirstFrameCase{"TutorialScene", 0}),
                         [](const auto& run) { return std::string(run.param.scene); });

}  // namespace
}  // namespace roost::test
