// The camera shaker, the hide timers and the developer test record.
#include <gtest/gtest.h>

#include "fight/CameraShake.h"
#include "shell/DelayHide.h"
#include "shell/JsonTest.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Runs small components in hand-built scenes with a fixed clock step and checks the state they
// leave behind. Headless runs the build function while it is being constructed, so the pointers
// the lambdas fill in are ready on the next line. They point at objects the scene owns and are
// good only while that scene stays loaded.
TEST(CameraShake, DampingTwoHalvesTheShakeAndItReturnsToRest) {
    CameraShake* shake = nullptr;
    test::Headless h([&](engine::Scene& s) {
        auto& cam = s.CreateObject("Main Camera");
        // A rest position away from the origin, so that a camera put back at zero would fail.
        cam.localPosition = {1, 2, -10};
        shake = &cam.AddComponent<CameraShake>();
        shake->dampingSpeed = 2;
    });
    h.rt->Step();
    shake->CameraShakeTrigger();
    int shakenFrames = 0;
    // Thirty frames are half a second, well past the end of the shake, so the last position is one
    // at rest.
    for (int i = 0; i < 30; ++i) {
        h.rt->Step();
        engine::Vec3 p = shake->gameObject().localPosition;
        if (!(p == engine::Vec3{1, 2, -10})) ++shakenFrames;
        engine::Vec3 d = p - engine::Vec3{1, 2, -10};
        // Squared lengths are compared, which keeps the offset within a radius of 0.1.
        EXPECT_LE(d.x * d.x + d.y * d.y + d.z * d.z, 0.1f * 0.1f + 1e-6f);
    }
    // 0.15 s at 1/60 s a frame is 9 frames; float rounding of the countdown may give one more.
    EXPECT_NEAR(shakenFrames, 9, 1);
    EXPECT_EQ(shake->gameObject().localPosition, (engine::Vec3{1, 2, -10}));
}

TEST(CameraShake, TheSpaceKeyDoesNotShake) {
    CameraShake* shake = nullptr;
    test::Headless h(
        [&](engine::Scene& s) { shake = &s.CreateObject("Main Camera").AddComponent<CameraShake>(); });
    h.rt->input.PressKey(engine::Key::Space);
    h.rt->StepFrames(2);
    EXPECT_EQ(shake->shakeDuration, 0);
}

TEST(HideTimers, RealTimeRunsOnInFrozenTimeAndGameTimeWaits) {
    engine::GameObject *real = nullptr, *game = nullptr;
    test::Headless h([&](engine::Scene& s) {
        real = &s.CreateObject("Real");
        real->AddComponent<DelayDisableObj>().delayTime = 1;
        game = &s.CreateObject("Game");
        game->AddComponent<DelayDeactivateObject>().delayTime = 1;
    });
    h.rt->SetTimeScale(0);
    // Slightly more than the delay of one second, so rounding in the step count cannot leave the
    // timer short.
    h.rt->StepSeconds(1.1);
    EXPECT_FALSE(real->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
    h.rt->SetTimeScale(1);
    h.rt->StepSeconds(1.1);
    EXPECT_FALSE(game->ActiveSelf());
    // Shown again, it stays: the countdown runs once in the object's life.
    game->SetActive(true);
    // Twice the delay, so a countdown that started again would have hidden the object by now.
    h.rt->StepSeconds(2);
    EXPECT_TRUE(game->ActiveSelf());
}

TEST(JsonTest, WritesSaveJsonInTheApplicationDirectoryOnly) {
    test::Headless h([](engine::Scene& s) { s.CreateObject("Dev").AddComponent<JsonTest>(); });
    h.rt->Step();
    EXPECT_EQ(h.rt->storage.ReadText("Save.json", engine::DataDir::Application).value_or(""),
              R"({"health":10,"isRunning":true})");
    EXPECT_FALSE(h.rt->storage.Exists("Save.json"));
    EXPECT_TRUE(h.rt->log.Contains("Health: 10 and Bool: True"));
    // The 3 appears only in the log; the file checked above still holds 10.
    EXPECT_TRUE(h.rt->log.Contains("Health: 3 and Bool: True"));
}

}  // namespace
}  // namespace roost::test
