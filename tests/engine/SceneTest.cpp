// Scene changes happen at the end of the frame; background loads report progress, then done; the scene a load
// brings in is active before its start steps run.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "support/Headless.h"

namespace engine {
namespace {

using roost::test::Headless;

struct SeesActive : Behaviour {
    std::string* out;
    explicit SeesActive(std::string* o) : out(o) {}
    void Start() override { *out = runtime().scenes.ActiveSceneName(); }
};

TEST(Scenes, LoadAskedMidFrameHappensAtTheEndOfThatFrame) {
    struct Loader : Behaviour {
        explicit Loader(bool* flag) : stillHere(flag) {}
        bool* stillHere;
        void Update() override {
            runtime().scenes.LoadScene("Next");
            *stillHere = runtime().Find("loader") != nullptr;  // the rest of the frame still runs here
        }
    };
    bool stillHere = false;
    Headless h([&](Scene& s) { s.CreateObject("loader").AddComponent<Loader>(&stillHere); });
    h.rt->scenes.Register("Next", [](Scene& s) { s.CreateObject("next"); });
    h.rt->Step();
    EXPECT_TRUE(stillHere);
    EXPECT_FALSE(h.rt->Find("loader"));
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Next");
}

TEST(Scenes, BackgroundLoadReportsProgressThenDone) {
    std::string activeAtStart;
    Headless h;
    h.rt->scenes.Register("Target",
                          [&](Scene& s) { s.CreateObject("t").AddComponent<SeesActive>(&activeAtStart); });
    auto op = h.rt->scenes.LoadSceneAsync("Target");
    ASSERT_TRUE(op);
    std::vector<std::pair<float, bool>> seen{{op->progress, op->isDone}};
    for (int i = 0; i < 3; ++i) {
        h.rt->Step();
        seen.push_back({op->progress, op->isDone});
    }
    EXPECT_EQ(seen[0], (std::pair<float, bool>{0, false}));
    EXPECT_EQ(seen[1], (std::pair<float, bool>{0.9f, false}));  // built, waiting to be put in place
    EXPECT_EQ(seen[2], (std::pair<float, bool>{1, true}));
    EXPECT_EQ(h.rt->scenes.LoadedScenes().size(), 2u);
    EXPECT_EQ(activeAtStart, "Target");
    h.rt->scenes.UnloadSceneAsync("Test");
    h.rt->Step();
    ASSERT_EQ(h.rt->scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Target");
}

TEST(Scenes, AWaitingSceneDoesNotStartEarly) {
    std::string activeAtStart;
    Headless h;
    h.rt->scenes.Register("Target",
                          [&](Scene& s) { s.CreateObject("t").AddComponent<SeesActive>(&activeAtStart); });
    h.rt->scenes.LoadSceneAsync("Target");
    h.rt->StepFrames(2);  // built at the end of frame 1, in place at the end of frame 2
    EXPECT_EQ(activeAtStart, "");
    h.rt->Step();
    EXPECT_EQ(activeAtStart, "Target");
}

// A whole-scene load asked for while a background load is under way (just asked for, or built and waiting)
// replaces it too: afterwards only the new scene is loaded, and the dropped load never starts.
TEST(Scenes, AWholeSceneLoadDropsTheBackgroundLoadsUnderWay) {
    for (int framesFirst : {0, 1}) {
        SCOPED_TRACE(framesFirst);
        std::string targetStarted;
        Headless h;
        h.rt->scenes.Register(
            "Target", [&](Scene& s) { s.CreateObject("t").AddComponent<SeesActive>(&targetStarted); });
        h.rt->scenes.Register("Next", [](Scene& s) { s.CreateObject("next"); });
        auto op = h.rt->scenes.LoadSceneAsync("Target");
        h.rt->StepFrames(framesFirst);
        h.rt->scenes.LoadScene("Next");
        h.rt->StepFrames(3);
        ASSERT_EQ(h.rt->scenes.LoadedScenes().size(), 1u);
        EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Next");
        EXPECT_EQ(targetStarted, "");
        EXPECT_FALSE(op->isDone);
        EXPECT_TRUE(h.rt->log.Contains("Background load of 'Target' dropped"));
    }
}

// A scene that asks in one frame for a whole-scene load and for its own removal (a loading screen whose
// target sends the player straight on) is simply replaced: no removal is left over to warn about.
TEST(Scenes, ARemovalAskedWithAWholeSceneLoadIsNoFault) {
    Headless h;
    h.rt->scenes.Register("Next", [](Scene& s) { s.CreateObject("next"); });
    h.rt->scenes.LoadScene("Next");
    h.rt->scenes.UnloadSceneAsync("Test");
    h.rt->StepFrames(2);
    ASSERT_EQ(h.rt->scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Next");
    EXPECT_FALSE(h.rt->log.Contains("couldn't be removed"));
}

TEST(Scenes, UnknownNamesAreLoggedNotFatal) {
    Headless h;
    h.rt->scenes.LoadScene("Nowhere");
    EXPECT_EQ(h.rt->scenes.LoadSceneAsync("Nowhere"), nullptr);
    h.rt->scenes.UnloadSceneAsync("Nowhere");
    h.rt->Step();
    EXPECT_EQ(h.rt->scenes.ActiveSceneName(), "Test");
    EXPECT_TRUE(h.rt->log.Contains("Nowhere"));
}

TEST(Scenes, ABuilderThatFailsLeavesALogLineAndNoHalfScene) {
    Headless h;
    h.rt->scenes.Register("Broken", [](Scene& s) {
        s.CreateObject("half");
        throw std::runtime_error("missing asset");
    });
    h.rt->scenes.LoadScene("Broken");
    h.rt->Step();
    EXPECT_TRUE(h.rt->log.Contains("Scene 'Broken' failed to build: missing asset"));
    EXPECT_EQ(h.rt->scenes.ActiveScene(), nullptr);
    EXPECT_EQ(h.rt->Find("half"), nullptr);
}

TEST(Scenes, ABackgroundLoadedSceneIsEnabledWhenPutInPlaceNotBefore) {
    struct CountsEnables : Behaviour {
        int* enables;
        explicit CountsEnables(int* n) : enables(n) {}
        void OnEnable() override { ++*enables; }
    };
    int enables = 0;
    Headless h;
    h.rt->scenes.Register("Target",
                          [&](Scene& s) { s.CreateObject("t").AddComponent<CountsEnables>(&enables); });
    h.rt->scenes.LoadSceneAsync("Target");
    h.rt->Step();  // built, waiting to be put in place
    EXPECT_EQ(enables, 0);
    h.rt->Step();  // in place
    h.rt->Step();
    EXPECT_EQ(enables, 1);
}

}  // namespace
}  // namespace engine
