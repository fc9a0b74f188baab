// Calm motion, for a player who asked for it: the cameras never leave their rest through a shake (whose time
// still runs as ever), the gacha's reveal has no glow over the room and its card does not fly, a health bar
// does not shudder, a hit rooster recoils a little only; and the fight itself is the same fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "betting/CameraScript.h"
#include "betting/MatchFixture.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "fight/CameraShake.h"
#include "gacha/GachaReveal.h"
#include "gacha/GachaScript.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"
#include "shell/ShellFixture.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Both shakers, the match's (with its space key) and the one the arcade and the pen share.
TEST(CalmMotion, ShakersKeepTheCameraAtRestWhileTheShakeRunsItsTime) {
    struct Case {
        const char* name;
        bool match;
    };
    for (Case c : {Case{"CameraScript", true}, Case{"CameraShake", false}}) {
        for (const bool calm : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (calm ? " calm" : " moving"));
            const engine::Vec3 rest{1, 2, -10};
            Headless h([&](engine::Scene& s) {
                auto& camera = s.CreateObject("Main Camera");
                camera.localPosition = rest;
                if (c.match)
                    camera.AddComponent<CameraScript>();
                else
                    camera.AddComponent<CameraShake>();
            });
            h.rt->access.reducedMotion = calm;
            h.rt->Step();
            engine::GameObject& cam = *h.rt->Find("Main Camera");
            auto* shake = cam.GetComponent<CameraShake>();
            if (c.match)
                h.rt->input.PressKey(engine::Key::Space);
            else
                shake->CameraShakeTrigger();
            bool moved = false;
            int frames = 0;
            for (; frames < 60; ++frames) {
                h.rt->Step();
                moved = moved || !(cam.localPosition == rest);
                if (shake->shakeDuration <= 0) break;
            }
            EXPECT_EQ(moved, !calm);
            EXPECT_NEAR(frames, 18, 1);  // 0.3 s of game time at 60 frames a second, either way
            h.rt->Step();
            EXPECT_EQ(cam.localPosition, rest);
        }
    }
}

struct MatchLook {
    std::vector<std::string> attacks;  // the fight as the log tells it
    std::string winner;
    bool cameraMoved = false;
    bool barShook = false;
    float recoil = 0;  // the farthest a rooster's pose leaned back while hit
};

MatchLook PlayMatch(bool calm) {
    MatchScene m;
    m.rt->access.reducedMotion = calm;
    m.Click("RedPeklat");
    m.Click("BlueYare");
    m.rt->random.Seed(4056479);  // a critical by Yare, whose strike shakes the camera
    m.Click("StartButton");
    MatchLook look;
    engine::GameObject& cam = m.Find("Main Camera");
    const engine::Vec3 rest = cam.localPosition;
    engine::GameObject* bars[] = {m.Find("BlueHealth").FindChild("Panel"),
                                  m.Find("RedHealth").FindChild("Panel")};
    for (engine::GameObject* bar : bars) EXPECT_NE(bar, nullptr);
    if (!bars[0] || !bars[1]) return look;
    for (int frame = 0; frame < 60 * 60 && m.gm->winner.empty(); ++frame) {
        m.rt->Step();
        look.cameraMoved = look.cameraMoved || !(cam.localPosition == rest);
        for (engine::GameObject* bar : bars) look.barShook = look.barShook || bar->visual.offset.x != 0;
        // The roosters standing on their sides now, looked up afresh: a fallen one leaves its side.
        for (const char* side : {"p1", "p2"}) {
            ChickenScript* r = m.Rooster(side);
            auto* animator = r ? r->gameObject().GetComponent<engine::Animator>() : nullptr;
            if (animator && animator->CurrentState() == "Hit")
                look.recoil = std::max(look.recoil, std::fabs(r->gameObject().visual.rotation));
        }
    }
    for (const auto& line : m.rt->log.Lines())
        if (line.text.rfind("Attack by ", 0) == 0) look.attacks.push_back(line.text);
    look.winner = m.gm->winner;
    return look;
}

TEST(CalmMotion, TheMatchHoldsStillButFightsTheSameFight) {
    const MatchLook moving = PlayMatch(false), calm = PlayMatch(true);
    EXPECT_TRUE(moving.cameraMoved);
    EXPECT_TRUE(moving.barShook);
    EXPECT_FALSE(calm.cameraMoved);
    EXPECT_FALSE(calm.barShook);
    ASSERT_GT(moving.recoil, 0);
    EXPECT_GT(calm.recoil, 0);  // a hit still reads as a hit
    EXPECT_LE(calm.recoil, moving.recoil * 0.4f);
    EXPECT_FALSE(moving.attacks.empty());
    EXPECT_EQ(calm.attacks, moving.attacks);
    EXPECT_EQ(calm.winner, moving.winner);
}

TEST(CalmMotion, TheGachaRevealHasNoFlashAndItsCardDoesNotFly) {
    for (const bool calm : {true, false}) {
        SCOPED_TRACE(calm ? "calm" : "moving");
        ShellGame game;
        game.rt->access.reducedMotion = calm;
        ASSERT_TRUE(WriteRecord(*game.rt, file::kSaveData, PlayerStats{5000}));
        game.Load("GachaScene");
        auto& gacha = game.Get<GachaScript>("GachaScript");
        auto& flash = game.Get<engine::Image>("Canvas/Flash");
        engine::GameObject& card = gacha.refs().objImage->gameObject();
        gacha.RollButton();
        float brightest = 0, farthest = 0, rays = 0, faintest = 1;
        for (int frame = 0; frame < 60; ++frame) {
            game.rt->Step();
            brightest = std::max(brightest, flash.color.a);
            farthest = std::max({farthest, std::fabs(card.visual.offset.x), std::fabs(card.visual.offset.y),
                                 std::fabs(card.visual.scale.x - 1)});
            faintest = std::min(faintest, card.visual.tint.a);
            if (gacha.refs().reveal->burst) rays = gacha.refs().reveal->burst->gameObject().visual.rotation;
        }
        if (calm) {
            EXPECT_EQ(brightest, 0);
            EXPECT_EQ(farthest, 0);
            EXPECT_EQ(rays, 0);
            EXPECT_LT(faintest, 0.5f);  // it fades in instead
        } else {
            EXPECT_GT(brightest, 0.3f);
            EXPECT_GT(farthest, 10);
            EXPECT_GT(rays, 0);
        }
        EXPECT_EQ(card.visual.offset, (engine::Vec2{0, 0}));
        EXPECT_FLOAT_EQ(card.visual.tint.a, 1);
    }
}

}  // namespace
}  // namespace roost::test
