// Every scene of the game, built by its own builder, hands its controllers every reference they take: a
// reference a builder forgets is named in an error line when the scene is built, and fails here.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/Wiring.h"
#include "shell/Game.h"
#include "support/Headless.h"

namespace roost {
namespace {

TEST(SceneWiring, EverySceneIsBuiltWithAllItsReferences) {
    std::vector<std::string> names;
    {
        test::TempDir dir;
        engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
        RegisterScenes(rt.scenes);
        names = rt.scenes.RegisteredNames();
    }
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        test::TempDir dir;
        engine::Runtime rt(GameConfig(dir.str(), 1, 8192));
        rt.log.echoToStderr = false;
        RegisterScenes(rt.scenes);
        PrepareRuntime(rt);
        rt.scenes.LoadNow(name);
        rt.Step();
        for (const engine::LogLine& line : rt.log.Lines())
            EXPECT_EQ(line.text.find(engine::kMissingReference), std::string::npos)
                << name << ": " << line.text;
    }
}

}  // namespace
}  // namespace roost
