// The rooster the player steers: its attack presses, and its walk by the joystick, the keys and the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "fight/FightSounds.h"
#include "pen/PenStage.h"
#include "pen/RoosterControls.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// Three roosters differ just in how often RoosterAttack is called on them: the untouched one shows
// that the upward speed comes from the call, and comparing the other two shows that the hops add
// up.
TEST(RoosterControls, EachPressAttacksOnceAndHopsOnce) {
    Headless h([](engine::Scene& s) {
        FightSounds& sounds = MakeFightSounds(s);
        for (const char* name : {"Still", "Once", "Twice"}) {
            auto& r = s.CreateObject(name);
            r.AddComponent<engine::Animator>();
            // Without gravity the upward speed is not eaten away over the frames stepped below.
            // With it, two hops would read 2v minus the fall, not twice one hop's reading.
            r.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
            r.AddComponent<RoosterControls>().sounds = &sounds;
        }
    });
    h.rt->Step();
    auto controls = [&](const char* name) { return h.scene().Find(name)->GetComponent<RoosterControls>(); };
    // The builder sets just the sounds, so the component must have found the animator on its own
    // object by the end of the first frame.
    ASSERT_EQ(controls("Once")->roosterAnim, h.scene().Find("Once")->GetComponent<engine::Animator>());
    controls("Once")->RoosterAttack();
    // Both calls come with no frame between them, so the second must add to the first rather than
    // replace it or be dropped.
    controls("Twice")->RoosterAttack();
    controls("Twice")->RoosterAttack();
    h.rt->StepFrames(3);
    auto vy = [&](const char* name) {
        return h.scene().Find(name)->GetComponent<engine::Rigidbody2D>()->Velocity().y;
    };
    EXPECT_EQ(vy("Still"), 0);
    EXPECT_GT(vy("Once"), 0);
    EXPECT_NEAR(vy("Twice"), 2 * vy("Once"), 1e-3f);
    const auto& fired = h.scene().Find("Twice")->GetComponent<engine::Animator>()->FiredTriggers();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "isAttack"), 2);
}

// On the real pen: every way to attack plays the attack once and pushes once per press. The bird is held
// weightless so the pushes add up where they can be read.
TEST(PenAttack, EachPressAttacksOnceAndPushesOnce) {
    // `presses` is both the number of attack triggers expected and the multiple of a single hop's
    // speed.
    struct Case {
        const char* how;
        std::function<void(PenStage&)> press;
        int presses;
    } cases[] = {
        {"button once", [](PenStage& s) { s.Tap("AttackButton"); }, 1},
        {"button twice",
         [](PenStage& s) {
             s.Tap("AttackButton");
             s.Tap("AttackButton");
         },
         2},
        {"space", [](PenStage& s) { s.rt->input.PressKey(engine::Key::Space); }, 1},
        {"space and enter in one frame",
         [](PenStage& s) {
             // Both keys go in before any frame runs, so one frame has to answer two presses.
             s.rt->input.PressKey(engine::Key::Space);
             s.rt->input.PressKey(engine::Key::Enter);
         },
         2},
        {"gamepad A", [](PenStage& s) { s.rt->input.PressPad(engine::PadButton::A); }, 1},
    };
    // One hop's speed, taken from the first single-press row and used to measure the rows after
    // it. A single-press row must therefore stay first: a two-press row in its place would be
    // compared with 2 * 0 and fail.
    float oneHop = 0;
    for (const Case& c : cases) {
        PenStage s;
        s.Load();
        s.PickAndGo();
        auto& body = *s.Player().gameObject().GetComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        s.rt->StepFrames(3);  // at rest on the sand
        // Clears what speed the settling frames left, so that the speed read later comes from the
        // presses alone.
        body.SetVelocity({0, 0});
        c.press(s);
        // A tap has already run a frame of its own, but the key and pad rows have run none yet;
        // these frames let their presses take effect.
        s.rt->StepFrames(3);
        const auto& fired = s.Player().gameObject().GetComponent<engine::Animator>()->FiredTriggers();
        EXPECT_EQ(std::count(fired.begin(), fired.end(), "isAttack"), c.presses) << c.how;
        const float vy = body.Velocity().y;
        if (c.presses == 1 && oneHop == 0) oneHop = vy;
        EXPECT_GT(vy, 0) << c.how;
        EXPECT_NEAR(vy, c.presses * oneHop, 1e-3f) << c.how;
    }
}

TEST(PenAttack, NothingAttacksBeforeTheRoundNorAfterIt) {
    PenStage s;
    s.Load();
    // A bare tap on the choice, because PickAndGo would run the countdown out and start the round.
    s.Tap("BlackButton");
    s.rt->StepFrames(2);
    // The trigger list keeps earlier frames' entries, so each call counts from the start. The last
    // check thus also shows that no press made during the countdown was held back and fired once
    // the round began.
    auto attacks = [&] {
        const auto& fired = s.Player().gameObject().GetComponent<engine::Animator>()->FiredTriggers();
        return std::count(fired.begin(), fired.end(), "isAttack");
    };
    // Left waiting for the frame that the tap below runs, so key and button are both tried in the
    // countdown.
    s.rt->input.PressKey(engine::Key::Space);
    s.Tap("AttackButton");  // dimmed during the countdown
    EXPECT_EQ(attacks(), 0);
    // Countdown and round together, with a little over, end the round whatever lengths the manager
    // is set to.
    s.rt->StepSeconds(s.gm->countdownFrom + s.gm->roundSeconds + 0.1);
    ASSERT_FALSE(s.gm->RoundRunning());
    s.rt->input.PressKey(engine::Key::Space);
    s.rt->Step();
    EXPECT_EQ(attacks(), 0);
}

// The joystick (and the keys, and the pad) walk the rooster at moveSpeed along the sand, facing where it
// goes, and never out of the ring.
TEST(PenWalk, PushesWalkAtMoveSpeedWithinTheRing) {
    enum class By { Stick, Keys, Pad };
    struct Case {
        const char* how;
        By by;
        float push;  // -1 left .. 1 right
        double seconds;
        // Chooses which end position is expected below.
        enum {
            Free,
            Rope,
            Bird
        } stop;  // walked freely, or up to the ring's edge, or up to the sparring bird
        // By default the birds face each other across the ring. A row that must reach the right
        // edge moves the sparring bird behind the player, since at 2.2 it would block the way.
        float playerX = -2.2f, enemyX = 2.2f;
    } cases[] = {
        {"stick right, half a second", By::Stick, 1, 0.5, Case::Free},
        {"stick left, a quarter second", By::Stick, -1, 0.25, Case::Free},
        {"stick right a long while, the bird behind", By::Stick, 1, 6, Case::Rope, -2.2f, -3.0f},
        {"stick left a long while", By::Stick, -1, 6, Case::Rope},
        {"stick right up to the bird", By::Stick, 1, 6, Case::Bird},
        {"stick left up to the bird", By::Stick, -1, 6, Case::Bird, 2.0f, -2.0f},
        {"arrow right", By::Keys, 1, 0.5, Case::Free},
        {"key A a long while", By::Keys, -1, 6, Case::Rope},
        {"d-pad right a long while", By::Pad, 1, 6, Case::Bird},
    };
    for (const Case& c : cases) {
        PenStage s;
        s.Load();
        s.enemy->restMin = s.enemy->restMax = 1000;  // the sparring bird stays put
        s.PickAndGo();
        s.enemy->StandAt(c.enemyX);
        s.Player().gameObject().SetPosition({c.playerX, s.gm->groundY, 0});
        // Read after the player is placed, so the distance is measured from the row's own start.
        const float from = s.PlayerX();
        const engine::Vec2 centre =
            s.Obj("Joystick").GetComponent<engine::RectTransform>()->CanvasRect().Center();
        // The clock runs 60 frames a second: half a second is 30 frames, a quarter is 15 and six
        // seconds are 360.
        auto frames = static_cast<int>(std::lround(c.seconds * 60));
        if (c.by == By::Stick) {
            s.rt->input.QueuePointer({engine::PointerEvent::Kind::Down, centre});
            // The finger stays down through the whole walk, so these two events are enough. The
            // 200-unit drag must count as a full push, since the free rows expect the whole
            // moveSpeed.
            s.rt->input.QueuePointer({engine::PointerEvent::Kind::Move, {centre.x + c.push * 200, centre.y}});
        }
        for (int i = 0; i < frames; ++i) {
            // Keys and pad buttons are pressed anew before each frame, unlike the stick, which is
            // held.
            if (c.by == By::Keys) s.rt->input.PressKey(c.push > 0 ? engine::Key::Right : engine::Key::A);
            if (c.by == By::Pad)
                s.rt->input.PressPad(c.push > 0 ? engine::PadButton::Right : engine::PadButton::Left);
            s.rt->Step();
        }
        const float ring = s.gm->ringHalfWidth;
        const float gap = s.Player().bodyGap;
        // A walk to the edge must end exactly on it, and one to the bird exactly bodyGap short:
        // going right to a bird at 2.2 ends at 2.2 - gap, going left to one at -2.0 ends at -2.0 +
        // gap. A free walk of 30 frames covers half of moveSpeed.
        if (c.stop == Case::Rope)
            EXPECT_FLOAT_EQ(s.PlayerX(), c.push > 0 ? ring : -ring) << c.how;
        else if (c.stop == Case::Bird)
            EXPECT_FLOAT_EQ(s.PlayerX(), c.push > 0 ? c.enemyX - gap : c.enemyX + gap) << c.how;
        else
            EXPECT_NEAR(s.PlayerX(), from + c.push * s.gm->moveSpeed * frames / 60.0f, 1e-3f) << c.how;
        EXPECT_EQ(s.Player().FacesRight(), c.push > 0) << c.how;
        // Let go: it stands.
        s.rt->input.QueuePointer({engine::PointerEvent::Kind::Up, centre});
        // The release gets a frame of its own before the position is noted, so the ten frames
        // after it must add nothing.
        s.rt->Step();
        const float stood = s.PlayerX();
        s.rt->StepFrames(10);
        EXPECT_FLOAT_EQ(s.PlayerX(), stood) << c.how;
    }
}

TEST(PenWalk, TheStickMovesNothingOutsideARound) {
    PenStage s;
    s.Load();
    s.Tap("BlackButton");  // the countdown runs
    const float from = s.PlayerX();
    const engine::Vec2 centre =
        s.Obj("Joystick").GetComponent<engine::RectTransform>()->CanvasRect().Center();
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Down, centre});
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Move, {centre.x + 200, centre.y}});
    // One second of a held stick, which has to fall within the countdown for the rooster to stay
    // where it was.
    s.rt->StepFrames(60);
    EXPECT_FLOAT_EQ(s.PlayerX(), from);
}

// One thumb on the stick, the other on the attack button: the rooster walks and strikes at once.
TEST(PenWalk, OneThumbWalksWhileTheOtherStrikes) {
    PenStage s;
    s.Load();
    // The sparring bird rests far longer than the test runs, so the gap closes by the player's
    // walk alone.
    s.enemy->restMin = s.enemy->restMax = 1000;
    s.PickAndGo();
    const float from = s.PlayerX();
    const engine::Vec2 stick = s.Obj("Joystick").GetComponent<engine::RectTransform>()->CanvasRect().Center();
    const engine::Vec2 attack =
        s.Obj("AttackButton").GetComponent<engine::RectTransform>()->CanvasRect().Center();
    // The last field tells the fingers apart: 1 holds the stick while 2 taps the button, so
    // lifting 2 must not release 1.
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Down, stick, 1});
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Move, {stick.x + 200, stick.y}, 1});
    s.rt->StepFrames(40);  // within reach
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Down, attack, 2});
    s.rt->input.QueuePointer({engine::PointerEvent::Kind::Up, attack, 2});
    // With the 40 frames before, this makes the 50 frames of walking expected below. The path must
    // bring the bird within reach by the tap, yet not be stopped by it before the end.
    s.rt->StepFrames(10);
    // The tap let go of nothing: the walk went on through it, and the strike landed.
    EXPECT_NEAR(s.PlayerX(), from + s.gm->moveSpeed * 50 / 60.0f, 1e-3f);
    EXPECT_EQ(s.enemy->hits, 1);
}

}  // namespace
}  // namespace roost::test
