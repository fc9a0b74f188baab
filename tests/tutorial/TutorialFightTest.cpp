// The practice fight: placing roosters on the sides, attacks at 1 to 2 second pauses with normal hits only,
// and a fallen rooster that ends the fight and moves the dialogue on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "fight/Chicken.h"
#include "tests/tutorial/TutorialFixture.h"

namespace roost::test {
namespace {

// Counts the "isAttack" entries among the triggers the rooster's Animator has fired. The tests
// compare two counts to see new attacks, so this must be a running total. A null rooster counts as
// 0, which lets a test pass on whatever Rooster() returns for an empty anchor.
int AttacksBy(const TutorialChickenScript* rooster) {
    if (!rooster) return 0;
    const auto& fired = rooster->gameObject().GetComponent<engine::Animator>()->FiredTriggers();
    return static_cast<int>(std::count(fired.begin(), fired.end(), "isAttack"));
}

TEST(TutorialFight, TheSceneStartsWithARoosterOnEachSideFacingTheOther) {
    TutorialRun run;
    run.Load();
    struct Side {
        const char* anchor;
        bool flipped;
        const char* layer;
        const char* enemy;
    };
    // The two rows mirror each other: only p2 is flipped, and each side's enemy layer is the
    // other's own layer.
    for (const Side& side :
         {Side{"p1", false, "Chicken1", "Chicken2"}, Side{"p2", true, "Chicken2", "Chicken1"}}) {
        SCOPED_TRACE(side.anchor);
        TutorialChickenScript* rooster = run.Rooster(side.anchor);
        ASSERT_NE(rooster, nullptr);
        EXPECT_EQ(rooster->gameObject().GetComponent<engine::SpriteRenderer>()->flipX, side.flipped);
        EXPECT_EQ(rooster->gameObject().layer, run.rt->layers.NameToLayer(side.layer));
        EXPECT_EQ(rooster->enemyLayer, run.rt->layers.GetMask(side.enemy));
        // Each reaches the other from the start, or the fight could never end.
        ASSERT_EQ(rooster->hitEnemies.size(), 1u);
    }
}

TEST(TutorialFight, PlacingTwiceOnASideReplacesTheRoosterAndOnlyColoursTheLabel) {
    TutorialRun run;
    run.Load();
    // A marker text: placing roosters must leave it alone, while the red side still colours the
    // label.
    run.Get<engine::Label>("BetText").text = "BLUE";
    run.Tap("RedWhiteButton");
    run.Tap("RedBlackButton");
    // Tap already ran one frame. A replaced rooster can still be listed as a child while it is
    // being destroyed, which is why Rooster() skips such children, so the count waits one frame
    // more.
    run.rt->Step();
    engine::GameObject& p2 = run.Obj("p2");
    ASSERT_EQ(p2.ChildCount(), 1u);
    EXPECT_EQ(p2.GetChild(0)->tag, "BlackRooster");
    EXPECT_EQ(p2.GetChild(0)->Position().x, p2.Position().x);
    EXPECT_EQ(run.Get<engine::Label>("BetText").text, "BLUE");
    EXPECT_EQ(run.Get<engine::Label>("BetText").color, (engine::Color{1, 0, 0, 1}));
}

TEST(TutorialFight, RoostersTakeTurnsAtOneToTwoSecondPausesWithNormalHitsOnly) {
    TutorialRun run;
    run.Load();
    // Stops with StartButton not yet pressed, so both roosters and their stats are at hand before
    // the first attack.
    run.WalkTo(TutorialScript::kStartStep);
    TutorialChickenScript* blue = run.Rooster("p1");
    TutorialChickenScript* red = run.Rooster("p2");
    const Chicken blueStats = LoadChickenStats(*run.rt, RoosterKind::Black);
    const Chicken redStats = LoadChickenStats(*run.rt, RoosterKind::White);
    run.Tap("StartButton");
    EXPECT_TRUE(TutorialGameManager::tutorialSabong_isPlaying);

    std::vector<double> attackTimes;
    int attacks = 0;
    float blueHealth = blue->health, redHealth = red->health;
    // The limit is on the run's whole clock, the walk to this step included. The flag is checked
    // before each pass, so the rooster pointers are read only while the fight is on.
    while (TutorialGameManager::tutorialSabong_isPlaying && run.rt->time.time < 120) {
        const int now = AttacksBy(blue) + AttacksBy(red);
        // Counts are taken before each frame is stepped, starting from 0, so an attack made in the
        // frame of the tap itself is recorded on the first pass.
        if (now != attacks) attackTimes.push_back(run.rt->time.time);
        attacks = now;
        // A hit takes exactly the attacker's normal damage, never a critical strike's.
        if (blue->health != blueHealth) {
            // The stats are crossed on purpose: what blue loses is red's normal damage, and the
            // other way round below.
            EXPECT_FLOAT_EQ(blueHealth - blue->health, redStats.normalDamage);
        }
        if (red->health != redHealth) {
            EXPECT_FLOAT_EQ(redHealth - red->health, blueStats.normalDamage);
        }
        blueHealth = blue->health;
        redHealth = red->health;
        run.rt->Step();
    }
    // Tells a fight that ended from a loop that merely ran out of time.
    ASSERT_FALSE(TutorialGameManager::tutorialSabong_isPlaying) << "the fight never ended";
    ASSERT_GE(attackTimes.size(), 2u);
    // Attacks are noticed only at frame boundaries, so the bounds give way by one frame below and
    // two above: a pause passes from about 0.983 to 2.033 seconds.
    const double frame = 1.0 / 60;
    for (std::size_t i = 1; i < attackTimes.size(); ++i) {
        EXPECT_GE(attackTimes[i] - attackTimes[i - 1], 1.0 - frame) << "attack " << i;
        EXPECT_LE(attackTimes[i] - attackTimes[i - 1], 2.0 + 2 * frame) << "attack " << i;
    }
    EXPECT_EQ(run.Step(), TutorialScript::kFightStep + 1);
}

TEST(TutorialFight, ARoosterAtExactlyNoHealthFallsWithinHalfASecond) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kFightStep);
    TutorialChickenScript* blue = run.Rooster("p1");
    ASSERT_NE(blue, nullptr);
    // Taken before the fall, because afterwards the rooster is no longer under p1 and
    // Rooster("p1") could not find it.
    engine::Handle<engine::GameObject> fallen = blue->gameObject().GetHandle();
    // Set directly, with no hit involved, to test the boundary: exactly 0 must already count as
    // fallen. The wait allows the half second plus 0.05, about three frames.
    blue->health = 0;
    run.Wait(0.55);

    EXPECT_EQ(run.Step(), TutorialScript::kFightStep + 1);
    EXPECT_FALSE(TutorialGameManager::tutorialSabong_isPlaying);
    // The fallen rooster still exists here: it is taken off its anchor and its sprite is switched
    // off, while a separate remains object appears in the scene.
    ASSERT_TRUE(fallen);
    EXPECT_EQ(run.Obj("p1").ChildCount(), 0u);
    EXPECT_EQ(fallen->Parent(), nullptr);
    EXPECT_FALSE(fallen->GetComponent<engine::SpriteRenderer>()->enabled);
    EXPECT_NE(run.rt->scenes.ActiveScene()->Find("Remains_Black"), nullptr);

    // The survivor stops attacking once the fight is over.
    const int redAttacks = AttacksBy(run.Rooster("p2"));
    // More than twice the longest pause of 2 seconds, so a survivor that was still fighting would
    // have attacked again. The step check after it shows that one fall moves the dialogue on only
    // once.
    run.Wait(5);
    EXPECT_EQ(AttacksBy(run.Rooster("p2")), redAttacks);
    EXPECT_EQ(run.Step(), TutorialScript::kFightStep + 1);
}

TEST(TutorialFight, AHitShowsAFloatingMinusOneOverTheRooster) {
    TutorialRun run;
    run.Load();
    TutorialChickenScript* blue = run.Rooster("p1");
    // Attack() is called directly, without StartButton: the roosters already reach each other when
    // the scene starts, so the hit lands outside a running fight.
    run.Rooster("p2")->Attack();
    run.rt->Step();
    engine::GameObject& numbers = run.Obj("DmgNumbersCanvas3");
    // Must be an ASSERT, since the next line dereferences the first child.
    ASSERT_EQ(numbers.ChildCount(), 1u);
    engine::GameObject& number = *numbers.GetChild(0);
    EXPECT_EQ(number.GetComponentInChildren<engine::Label>()->text, "-1");
    EXPECT_NEAR(number.Position().y, blue->gameObject().Position().y + 1, 0.2);
    EXPECT_GT(blue->gameObject().GetComponent<engine::SpriteRenderer>()->color.r, 1);  // the flash, fading
    // The number removes itself, so the canvas has to be empty again after this wait.
    run.Wait(1.1);
    EXPECT_EQ(numbers.ChildCount(), 0u);
}

TEST(TutorialFight, NothingHappensWhileGameTimeStands) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kStartStep);
    // Time is stopped before the tap, so the whole start of the fight happens with game time
    // standing.
    run.rt->SetTimeScale(0);
    run.Tap("StartButton");
    // Taken after the tap, so an attack made in that very frame is allowed. What must not happen
    // is a further one during the 10 seconds, five times the longest pause.
    const int first = AttacksBy(run.Rooster("p1")) + AttacksBy(run.Rooster("p2"));
    run.Wait(10);
    EXPECT_EQ(AttacksBy(run.Rooster("p1")) + AttacksBy(run.Rooster("p2")), first);
}

}  // namespace
}  // namespace roost::test
