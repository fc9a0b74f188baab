// The camera shaker: a trigger restarts 0.3 s of jitter of at most shakeMagnitude, then the camera is back
// exactly at rest; game time, not real time, runs the shake down.
#include <gtest/gtest.h>

#include <cmath>

#include "betting/CameraScript.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

struct ShakerScene : Headless {
    CameraScript* shaker = nullptr;
    engine::GameObject* cam = nullptr;
    ShakerScene()
        : Headless([](engine::Scene& s) {
              auto& camera = s.CreateObject("Main Camera");
              camera.localPosition = {1, 2, -10};
              camera.AddComponent<CameraScript>();
          }) {
        rt->Step();
        cam = rt->Find("Main Camera");
        shaker = cam->GetComponent<CameraScript>();
    }
    float Distance() const {
        engine::Vec3 d = cam->localPosition - engine::Vec3{1, 2, -10};
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

TEST(CameraScript, ShakeJittersWithinItsMagnitudeThenRestsExactly) {
    ShakerScene s;
    EXPECT_EQ(s.shaker->transform.get(), s.cam);
    s.shaker->TriggerShake();
    bool moved = false;
    for (int i = 0; i < 17; ++i) {  // 0.3 s at 1/60 s a frame, less the last
        s.rt->Step();
        EXPECT_LE(s.Distance(), 0.1f + 1e-5f);
        moved = moved || s.Distance() > 0;
    }
    EXPECT_TRUE(moved);
    s.rt->StepFrames(3);
    EXPECT_EQ(s.cam->localPosition, (engine::Vec3{1, 2, -10}));
    EXPECT_EQ(s.shaker->shakeDuration, 0);
}

TEST(CameraScript, ASecondTriggerRestartsRatherThanAdds) {
    ShakerScene s;
    s.shaker->TriggerShake();
    s.rt->StepFrames(10);
    s.shaker->TriggerShake();
    EXPECT_FLOAT_EQ(s.shaker->shakeDuration, 0.3f);
}

TEST(CameraScript, SpaceKeyShakesInTheFrameOfThePressAndFrozenTimeKeepsItGoing) {
    ShakerScene s;
    s.rt->input.PressKey(engine::Key::Space);
    s.rt->Step();
    EXPECT_GT(s.Distance(), 0);  // the frame of the press already trembles
    EXPECT_LT(s.shaker->shakeDuration, 0.3f);
    EXPECT_GT(s.shaker->shakeDuration, 0);
    s.rt->SetTimeScale(0);
    float left = s.shaker->shakeDuration;
    s.rt->StepFrames(120);
    EXPECT_FLOAT_EQ(s.shaker->shakeDuration, left);
    EXPECT_GT(s.Distance(), 0);
}

}  // namespace
}  // namespace roost::test
