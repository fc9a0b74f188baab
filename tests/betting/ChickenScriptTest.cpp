// The fighting rooster: what an attack does to the roosters in reach, the hit indicator, and death.
#include <gtest/gtest.h>

#include "betting/CameraScript.h"
#include "betting/MatchFixture.h"

namespace roost::test {
namespace {

std::vector<std::string> ClipsSince(const MatchScene& m, std::size_t from) {
    std::vector<std::string> clips;
    const auto& played = m.rt->audio.Played();
    for (std::size_t i = from; i < played.size(); ++i) clips.push_back(played[i].clip);
    return clips;
}

TEST(ChickenScriptAttack, NormalHitTakesNormalDamageFromTheRoosterInReach) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    ASSERT_EQ(red->hitEnemies.size(), 1u);  // the rings' corners are in each other's reach
    float before = blue->health;
    std::size_t sounds = m.rt->audio.Played().size();
    m.NextAttackIs(kNormal);
    m.gm->StartRoutine(red->Attack());
    EXPECT_FLOAT_EQ(blue->health, before - red->Stats().normalDamage);
    std::vector<std::string> played = ClipsSince(m, sounds);
    ASSERT_EQ(played.size(), 3u);  // the cry, the swing, the thud
    EXPECT_EQ(played[1], "whoosh");
    EXPECT_EQ(played[2], "thud");
    EXPECT_EQ(blue->incomingDmg, 1);
    EXPECT_EQ(m.Triggers(*red, "isAttack"), 1);
    EXPECT_EQ(m.Triggers(*blue, "isHit"), 1);
}

TEST(ChickenScriptAttack, MissChangesNothing) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    std::size_t sounds = m.rt->audio.Played().size();
    m.NextAttackIs(kMiss);
    m.gm->StartRoutine(red->Attack());
    m.rt->Step();
    EXPECT_FLOAT_EQ(blue->health, blue->Stats().health);
    EXPECT_EQ(m.Triggers(*red, "isAttack"), 0);
    // Only the swish of air: no cry, no thud.
    EXPECT_EQ(ClipsSince(m, sounds), (std::vector<std::string>{"miss"}));
}

TEST(ChickenScriptAttack, WithNoEnemyInReachStillLungesAndCriesButDealsNothing) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    red->raycastRange = 0.1f;
    m.rt->Step();
    ASSERT_TRUE(red->hitEnemies.empty());
    std::size_t sounds = m.rt->audio.Played().size();
    m.NextAttackIs(kNormal);
    m.gm->StartRoutine(red->Attack());
    EXPECT_EQ(m.Triggers(*red, "isAttack"), 1);
    // The cry and the swing, but no thud: nothing was struck.
    std::vector<std::string> played = ClipsSince(m, sounds);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].rfind("crow_", 0), 0u) << played[0];
    EXPECT_EQ(played[1], "whoosh");
    EXPECT_FLOAT_EQ(blue->health, blue->Stats().health);
    // The push is a force over one physics step: the rooster leaves the ground.
    float feet = red->gameObject().Position().y;
    m.rt->StepFrames(6);
    EXPECT_GT(red->gameObject().Position().y, feet + 0.01f);
}

TEST(ChickenScriptHit, TwoHitsInOneFrameShowOneNumberWithTheLastHit) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    blue->TakeHit(1, 1);
    blue->TakeHit(2, 2);
    m.rt->Step();
    engine::GameObject& numbers = m.Find("DmgNumbersCanvas3");
    ASSERT_EQ(numbers.ChildCount(), 1u);
    auto* label = numbers.GetChild(0)->GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "-2");
    // Blue's enemy is the white rooster: its number shows white.
    EXPECT_EQ(label->color, (engine::Color{255, 255, 255, 1}));
    EXPECT_NEAR(numbers.GetChild(0)->Position().y, blue->gameObject().Position().y + 1, 0.01f);
    // The red flash is stored above 1 and fades back toward white on game time only.
    auto* sprite = blue->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(sprite->color.r, 1.9f);
    m.rt->SetTimeScale(0);
    engine::Color frozen = sprite->color;
    m.rt->StepFrames(10);
    EXPECT_EQ(sprite->color, frozen);
    m.rt->SetTimeScale(1);
    m.rt->StepSeconds(1.1);
    EXPECT_EQ(numbers.ChildCount(), 0u);
}

TEST(ChickenScriptDeath, HealthOfExactlyZeroDiesAndLeavesTheSide) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    GameManager::sabong_isPlaying = true;
    engine::Handle<engine::GameObject> fallen = blue->gameObject().GetHandle();
    blue->health = 0;
    m.rt->StepSeconds(0.6);
    EXPECT_EQ(m.Find("p1").ChildCount(), 0u);
    // The fallen bird is gone, not kept on for the routines that decide the match: the manager runs those.
    EXPECT_EQ(fallen.get(), nullptr);
    EXPECT_FALSE(GameManager::sabong_isPlaying);
    EXPECT_NE(m.rt->Find("Remains_Black"), nullptr);
    m.rt->StepSeconds(2.1);
    EXPECT_EQ(m.gm->winner, "P2");
    EXPECT_TRUE(m.Find("WinnerPanel").ActiveSelf());
}

// Every kind, as the match shows it: the damage number over the rooster it hits, its critical panel and
// whether it charges first.
struct KindLook {
    RoosterKind kind;
    const char* name;  // of its pick buttons and its critical panel
    engine::Color number;
    bool charges;
};
const KindLook kKindLooks[] = {
    {RoosterKind::Black, "Black", {255, 255, 255, 1}, false},
    {RoosterKind::White, "White", {255, 255, 255, 1}, false},
    {RoosterKind::Peklat, "Peklat", {255, 140, 0, 1}, true},
    {RoosterKind::Ginaw, "Ginaw", {0, 199, 255, 1}, true},
    {RoosterKind::Yare, "Yare", {180, 0, 245, 1}, true},
};

TEST(ChickenScriptKinds, TheNumberOverAHitRoosterTakesTheColourOfTheKindThatHitIt) {
    for (const KindLook& k : kKindLooks) {
        MatchScene m;
        m.Click(std::string("Red") + k.name);
        ChickenScript* blue = m.Rooster("p1");
        ChickenScript* red = m.Rooster("p2");
        ASSERT_EQ(red->gameObject().tag, TagOf(k.kind));
        m.NextAttackIs(kNormal);
        m.gm->StartRoutine(red->Attack());
        m.rt->Step();
        engine::GameObject& numbers = m.Find("DmgNumbersCanvas3");
        ASSERT_EQ(numbers.ChildCount(), 1u) << k.name;
        EXPECT_EQ(numbers.GetChild(0)->GetComponent<engine::Label>()->color, k.number) << k.name;
        EXPECT_FLOAT_EQ(blue->health, blue->Stats().health - red->Stats().normalDamage) << k.name;
    }
}

TEST(ChickenScriptKinds, EachKindsCriticalShowsItsOwnPanelAndOnlyTheColouredKindsCharge) {
    for (const KindLook& k : kKindLooks) {
        MatchScene m;
        m.Click(std::string("Blue") + k.name);
        ChickenScript* blue = m.Rooster("p1");
        m.NextAttackIs(kCritical);
        m.gm->StartRoutine(blue->Attack());
        EXPECT_EQ(m.Triggers(*blue, "isCharge"), k.charges ? 1 : 0) << k.name;
        EXPECT_EQ(m.Find("BlackPanel").ActiveSelf(), k.charges) << k.name;
        m.rt->StepSeconds(2.05);
        for (const KindLook& other : kKindLooks)
            EXPECT_EQ(m.Find(std::string("CritPanel_") + other.name).ActiveSelf(), &other == &k)
                << k.name << " striking, panel of " << other.name;
        m.rt->StepSeconds(1.0);
        for (const KindLook& other : kKindLooks)
            EXPECT_FALSE(m.Find(std::string("CritPanel_") + other.name).ActiveSelf()) << k.name;
    }
}

TEST(ChickenScriptCritical, BlackStrikesWithoutChargeOrShakeButStillShowsItsPanel) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");  // the scene's black rooster
    ChickenScript* red = m.Rooster("p2");
    auto* shaker = m.rt->MainCamera()->GetComponent<CameraScript>();
    GameManager::sabong_isPlaying = true;
    m.NextAttackIs(kCritical);
    m.gm->StartRoutine(blue->Attack());
    EXPECT_FALSE(GameManager::sabong_isPlaying);
    EXPECT_FALSE(m.Find("BlackPanel").ActiveSelf());
    EXPECT_EQ(m.Triggers(*blue, "isCharge"), 0);
    m.rt->StepSeconds(2.05);
    // The strike lands as the panel appears: no charge attack to wait for.
    EXPECT_TRUE(m.Find("CritPanel_Black").ActiveSelf());
    EXPECT_EQ(m.rt->time.timeScale, 0);
    EXPECT_FLOAT_EQ(red->health, red->Stats().health - blue->Stats().criticalDamage);
    EXPECT_EQ(red->incomingDmg, 2);
    EXPECT_EQ(shaker->shakeDuration, 0);
    m.rt->StepSeconds(1.0);
    EXPECT_EQ(m.rt->time.timeScale, 1);
    EXPECT_FALSE(m.gm->gState);
    m.rt->StepSeconds(1.05);
    EXPECT_TRUE(GameManager::sabong_isPlaying);  // the loop starts again
}

TEST(ChickenScriptCritical, OtherKindsChargeUnderTheBlackPanelAndShakeTheCamera) {
    MatchScene m;
    m.Click("BlueGinaw");
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    auto* shaker = m.rt->MainCamera()->GetComponent<CameraScript>();
    m.NextAttackIs(kCritical);
    m.gm->StartRoutine(blue->Attack());
    EXPECT_EQ(m.Triggers(*blue, "isCharge"), 1);
    EXPECT_TRUE(m.Find("BlackPanel").ActiveSelf());
    m.rt->StepSeconds(2.05);
    EXPECT_TRUE(m.Find("CritPanel_Ginaw").ActiveSelf());
    EXPECT_EQ(m.Triggers(*blue, "isChargeAttack"), 1);
    // The one-second charge attack waits out the frozen panel first.
    m.rt->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(red->health, red->Stats().health);
    m.rt->StepSeconds(1.0);
    EXPECT_FALSE(m.Find("BlackPanel").ActiveSelf());
    EXPECT_FLOAT_EQ(red->health, red->Stats().health - blue->Stats().criticalDamage);
    EXPECT_GT(shaker->shakeDuration, 0);
}

TEST(ChickenScriptCritical, ARunningCriticalRestartsTheFightAfterTheOtherRoosterDied) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    GameManager::sabong_isPlaying = true;
    m.NextAttackIs(kCritical);
    m.gm->StartRoutine(blue->Attack());
    red->health = 0;
    m.rt->StepSeconds(0.6);
    EXPECT_FALSE(GameManager::sabong_isPlaying);
    m.rt->StepSeconds(1.5 + 1.0 + 1.1);
    EXPECT_TRUE(GameManager::sabong_isPlaying);
}

TEST(ChickenScriptCritical, TheFightStopsOnceARoosterHasDiedEvenWhenACriticalRestartsTheLoop) {
    MatchScene m;
    ChickenScript* blue = m.Rooster("p1");
    ChickenScript* red = m.Rooster("p2");
    GameManager::sabong_isPlaying = true;
    m.NextAttackIs(kCritical);
    m.gm->StartRoutine(blue->Attack());
    red->health = 0;
    // The critical ends and starts the loop again; the winner is named meanwhile.
    m.rt->StepSeconds(0.6 + 1.5 + 1.0 + 1.1);
    std::size_t lines = m.rt->log.Lines().size();
    m.rt->StepSeconds(20);
    // The survivor does not go on striking the remains (no more cries, numbers or critical panels).
    for (std::size_t i = lines; i < m.rt->log.Lines().size(); ++i)
        EXPECT_EQ(m.rt->log.Lines()[i].text.find("Attack by"), std::string::npos)
            << m.rt->log.Lines()[i].text;
    EXPECT_EQ(m.gm->winner, "P1");
}

}  // namespace
}  // namespace roost::test
