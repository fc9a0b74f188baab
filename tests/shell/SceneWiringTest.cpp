// Every scene of the game, built by its own builder, hands its controllers every reference they take, and
// every one of those references is checked: built again with any one of them taken away, the scene's build
// stops with an error that names it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Runtime.h"
#include "engine/Wiring.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

std::vector<std::string> SceneNames() {
    test::TempDir dir;
    engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
    RegisterScenes(rt.scenes);
    return rt.scenes.RegisteredNames();
}

// The lines of the log that say a build failed, from `from` on.
std::vector<std::string> BuildFailures(const engine::Runtime& rt, std::size_t from) {
    std::vector<std::string> found;
    const auto& lines = rt.log.Lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].text.find("failed to build") != std::string::npos) found.push_back(lines[i].text);
    return found;
}

// Whose references each scene checks: a controller whose check went missing would run on unchecked ones.
TEST(SceneWiring, EachSceneChecksTheStructsOfAllItsControllers) {
    const std::map<std::string, std::vector<std::string>> expected{
        {"Game", {"GameManager"}},
        {"ArcadeScene", {"ArcadeGameManager", "ArcadeModeButtonScript", "FightOverWatcher"}},
        {"PenScene", {"PenGameManager"}},
        {"GachaScene", {"GachaScript"}},
        {"TutorialScene",
         {"TutorialGameManager", "TutorialScript", "TutorialChickenScript", "TutorialHawlaScript"}},
        {"SampleScene",
         {"AlmanacSilouhetteScript", "AlmanacSilouhetteScript", "AlmanacSilouhetteScript",
          "AlmanacSilouhetteScript", "AlmanacSilouhetteScript", "Almanac", "ButtonManager"}},
    };
    for (const std::string& name : SceneNames()) {
        test::TempDir dir;
        engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
        rt.log.echoToStderr = false;
        RegisterScenes(rt.scenes);
        PrepareRuntime(rt);
        rt.wiring.Reset();
        rt.scenes.LoadNow(name);
        auto it = expected.find(name);
        EXPECT_EQ(rt.wiring.owners, it == expected.end() ? std::vector<std::string>{} : it->second) << name;
    }
}

TEST(SceneWiring, EverySceneIsBuiltWithAllItsReferencesAndEachOneIsChecked) {
    const std::vector<std::string> names = SceneNames();
    ASSERT_FALSE(names.empty());
    int scenesWithReferences = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
        rt.log.echoToStderr = false;
        RegisterScenes(rt.scenes);
        PrepareRuntime(rt);
        rt.wiring.Reset();
        rt.scenes.LoadNow(name);
        EXPECT_EQ(BuildFailures(rt, 0), std::vector<std::string>{});
        ASSERT_NE(rt.scenes.ActiveScene(), nullptr);
        const int listed = rt.wiring.listed;
        rt.Step();  // the start steps run on a whole scene
        if (listed > 0) ++scenesWithReferences;
        for (int drop = 0; drop < listed; ++drop) {
            const std::size_t from = rt.log.Lines().size();
            rt.wiring.Reset(drop);
            rt.scenes.LoadNow(name);
            const std::vector<std::string> failures = BuildFailures(rt, from);
            ASSERT_EQ(failures.size(), 1u) << "reference " << drop << " of " << listed << " is not checked";
            EXPECT_NE(failures[0].find("Scene '" + name + "' failed to build: "), std::string::npos)
                << failures[0];
            EXPECT_NE(failures[0].find(engine::kMissingReference), std::string::npos) << failures[0];
            EXPECT_EQ(rt.scenes.ActiveScene(), nullptr);
        }
    }
    // The match, the arcade, the pen, the tutorial, the gacha and the menu hand references over.
    EXPECT_GE(scenesWithReferences, 6);
}

}  // namespace
}  // namespace roost
