// The arcade fight: the intro and the attack loop's rhythm, hits and critical hits, the frozen critical
// panels with their portraits and sounds, deaths, and the enemy ladder.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/ArcadeStage.h"
#include "engine/Inspect.h"
#include "saved/SaveFiles.h"

namespace roost::test {
namespace {

// A Peklat of the player with the given numbers on disk.
void WritePlayer(engine::Runtime& rt, float health, float damage, const char* stemName = stem::kPeklat) {
    // Starting from the stem's initial record leaves only health and damage different from a new
    // rooster's. Call it before PlacePlayer, so that the file is there when the rooster takes its
    // numbers.
    RoosterData data = RoosterData::Initial(stemName);
    data.healthPoints = health;
    data.attackDmgPoints = damage;
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(WriteRecord(rt, stem::FileOf(stemName), data));
}

TEST(ArcadeFight, RoostersStartWithTheirNumbersAndNames) {
    ArcadeStage stage;
    stage.Load();
    WritePlayer(*stage.rt, 20, 3);
    ArcadeRoosterScript& player = stage.PlacePlayer(stem::kPeklat);
    ArcadeRoosterScript& enemy = stage.PlaceEnemy(RoosterKind::White, 9, 2);
    EXPECT_EQ(player.gameObject().name, "PeklatAttack");
    EXPECT_EQ(player.hp, 20);
    EXPECT_EQ(player.defaultDmg, 3);
    EXPECT_EQ(enemy.gameObject().name, "Kalaban");
    EXPECT_EQ(enemy.hp, 9);
    // Blue is the player's side and red the enemy's. Each slider's maximum is the health its
    // rooster starts with, here 20 and 9, so a full bar means unhurt.
    EXPECT_EQ(stage.gm->refs().blueSideHPSlider->maxValue, 20);
    EXPECT_EQ(stage.gm->refs().blueSideHPSlider->Value(), 20);
    EXPECT_EQ(stage.gm->refs().redSideHPSlider->maxValue, 9);
    EXPECT_EQ(player.gameObject().tag, "PeklatRooster");
}

TEST(ArcadeFight, FirstAttackWhenTheIntroEndsThenOneEveryTwoSecondsOfGameTime) {
    ArcadeStage stage;
    stage.Load();
    // A thousand health on both sides keeps the fight going: eight attacks of 1 damage, even if
    // all were critical, take 16 at most.
    WritePlayer(*stage.rt, 1000, 1);
    stage.PlacePlayer(stem::kPeklat);
    stage.PlaceEnemy(RoosterKind::Black, 1000, 1);
    engine::Runtime& rt = *stage.rt;

    // Attack times are taken from game time, which stands still while a critical panel shows. The
    // gaps therefore stay at two seconds however many criticals the draws bring.
    const double start = rt.time.time;
    stage.gm->gameObject().StartRoutine(stage.gm->BeginFight());
    EXPECT_TRUE(stage.Obj("IntroPanel").ActiveSelf());
    std::vector<double> attackTimes;
    int seen = 0;
    bool panelWasUp = false;
    // The limit reads unscaled time because the scaled clock stops behind a panel. The eighth
    // attack is due at 3 + 7 * 2 = 17 seconds of game time, and the rest of the 60 leaves room for
    // the panels.
    while (attackTimes.size() < 8 && rt.time.unscaledTime < 60) {
        rt.Step();
        int now = stage.Attacks();
        if (now != seen) {
            // Compares with the panel as it was after the previous frame, since a critical attack
            // opens the panel in its own frame.
            EXPECT_FALSE(panelWasUp) << "an attack while a critical panel showed";
            attackTimes.push_back(rt.time.time - start);
            seen = now;
        }
        panelWasUp = stage.Obj("MainCritPanel").ActiveSelf();
    }
    ASSERT_EQ(attackTimes.size(), 8u);
    // The allowance is a frame and a half at 60 frames a second, 0.025 seconds, because an attack
    // can only be noticed at the end of a frame.
    EXPECT_NEAR(attackTimes[0], 3.0, 1.5 / 60);
    EXPECT_FALSE(stage.Obj("IntroPanel").ActiveSelf());
    EXPECT_TRUE(ArcadeGameManager::isPlaying);
    for (std::size_t i = 1; i < attackTimes.size(); ++i)
        EXPECT_NEAR(attackTimes[i] - attackTimes[i - 1], 2.0, 1.5 / 60);
}

TEST(ArcadeFight, TenOrdinaryHitsKillATenHealthRooster) {
    ArcadeStage stage;
    stage.Load();
    stage.rt->prefs.SetInt(pref::kProgress, 5);
    stage.PlacePlayer(stem::kGinaw);  // no file: a new rooster's 10 health
    ArcadeRoosterScript& player = *stage.Rooster("p1");
    // The enemy's progression number of 9 is above the saved 5, so a defeat wrongly counted as a
    // win would show as 9 at the end.
    ArcadeRoosterScript& enemy = stage.PlaceEnemy(RoosterKind::Black, 50, 1, 9);
    // Set by hand because this test calls TakeHit directly and never runs the intro.
    ArcadeGameManager::isPlaying = true;
    // Nine hits of 1 leave 1 of the 10 health, the last value at which the rooster must still
    // live.
    for (int i = 0; i < 9; ++i) player.TakeHit(1);
    stage.rt->Step();
    EXPECT_FALSE(player.IsDead());
    EXPECT_TRUE(ArcadeGameManager::isPlaying);

    player.TakeHit(1);
    EXPECT_EQ(player.hp, 0);
    // Health drops inside TakeHit, while the death and all that follows from it are read only
    // after a frame has run.
    stage.rt->Step();
    EXPECT_TRUE(player.IsDead());
    EXPECT_FALSE(ArcadeGameManager::isPlaying);
    EXPECT_TRUE(stage.rt->log.Contains("done"));
    EXPECT_FALSE(player.gameObject().GetComponent<engine::SpriteRenderer>()->enabled);
    // The dead rooster stays as the anchor's first child, merely undrawn, and the remains are an
    // object of their own. The stage's helpers, which look at that child, therefore still find it.
    EXPECT_EQ(stage.Obj("p1").GetChild(0), &player.gameObject());
    EXPECT_NE(stage.rt->Find("Remains_Ginaw"), nullptr);
    EXPECT_EQ(stage.gm->refs().blueSideHPSlider->Value(), 0);
    // Losing never moves the ladder.
    EXPECT_EQ(stage.rt->prefs.GetInt(pref::kProgress), 5);
    EXPECT_FALSE(enemy.IsDead());
}

TEST(ArcadeFight, ACriticalHitDoublesOnlyThatHit) {
    ArcadeStage stage;
    stage.Load();
    WritePlayer(*stage.rt, 30, 1);
    ArcadeRoosterScript& player = stage.PlacePlayer(stem::kPeklat);
    ArcadeRoosterScript& enemy = stage.PlaceEnemy(RoosterKind::Black, 30, 3);

    // Makes the next Range(0, 3) draw give 1, which is a critical hit; 0 further down is an
    // ordinary one. Nothing else may draw between this call and the attack, or the forced value is
    // used up elsewhere.
    stage.ForceDraws({{3, 1}});
    enemy.RoosterAttack();
    // 30 - 2 * 3 = 24. The attacker's own dmg must read 3 again straight afterwards, or the
    // doubling would carry over to the next hit.
    EXPECT_EQ(player.hp, 24);
    EXPECT_EQ(enemy.dmg, 3);
    EXPECT_EQ(stage.rt->time.timeScale, 0);
    EXPECT_TRUE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_EQ(ArcadeStage::Fired(player.gameObject(), "isHit"), 1);

    // Game time is frozen here, so the panel can only close by a wait on unscaled time. The camera
    // shake is checked after the panel has gone and time runs again.
    stage.rt->StepSeconds(1.6);
    EXPECT_FALSE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_EQ(stage.rt->time.timeScale, 1);
    EXPECT_GT(stage.Obj("Main Camera").GetComponent<CameraShake>()->shakeDuration, 0);

    stage.ForceDraws({{3, 0}});
    enemy.RoosterAttack();
    // 24 - 3 = 21: the second hit takes the plain damage and leaves time running.
    EXPECT_EQ(player.hp, 21);
    EXPECT_EQ(stage.rt->time.timeScale, 1);
}

TEST(ArcadeFight, ACriticalHitThatKillsEndsTheFightBehindThePanel) {
    ArcadeStage stage;
    stage.Load();
    // With 2 health against a damage of 1, only the doubled hit kills; an ordinary one would leave
    // 1.
    WritePlayer(*stage.rt, 2, 1);
    ArcadeRoosterScript& player = stage.PlacePlayer(stem::kPeklat);
    stage.PlaceEnemy(RoosterKind::White, 30, 1);
    ArcadeGameManager::isPlaying = true;
    // The order follows the attack loop: it first draws the side from two, where 1 is the enemy,
    // and the attack then draws the critical from three.
    stage.ForceDraws({{2, 1}, {3, 1}});  // the enemy attacks, critically
    // Starting the loop directly skips the intro, so the first attack lands within the single
    // frame below.
    stage.gm->gameObject().StartRoutine(stage.gm->CoinFlipAttacks());
    stage.rt->Step();

    EXPECT_TRUE(player.IsDead());
    EXPECT_NE(stage.rt->Find("Remains_Peklat"), nullptr);
    EXPECT_TRUE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_EQ(stage.rt->time.timeScale, 0);

    stage.rt->StepSeconds(1.6);
    EXPECT_FALSE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_EQ(stage.rt->time.timeScale, 1);
    // Six seconds would hold about three more attacks at one every two seconds, so a count still
    // at 1 shows that the loop has ended.
    stage.rt->StepSeconds(6);
    EXPECT_EQ(stage.Attacks(), 1);
}

TEST(ArcadeFight, BeatingAnEnemyRaisesProgressOnlyUpward) {
    struct Case {
        int progressionNum;
        int expected;
    } cases[] = {{3, 5}, {5, 5}, {7, 7}};
    // Progress stands at 5 without being set here, and a win gives the larger of the two numbers:
    // 3 leaves 5, 7 raises it to 7. Each case loads a new stage, so no win carries over into the
    // next.
    for (const auto& c : cases) {
        ArcadeStage stage;
        stage.Load();
        stage.PlacePlayer(stem::kPeklat);
        ArcadeRoosterScript& enemy = stage.PlaceEnemy(RoosterKind::Black, 1, 1, c.progressionNum);
        enemy.TakeHit(1);
        stage.rt->Step();
        EXPECT_EQ(stage.rt->prefs.GetInt(pref::kProgress), c.expected) << c.progressionNum;
        // The controller's own number stays at 5 even when the saved one has gone to 7.
        EXPECT_EQ(stage.gm->progressionNumber, 5);
    }
}

TEST(ArcadeFight, DefaultCriticalShowsTheAttackersCurrentPicture) {
    struct Case {
        ArcadeGameManager::AttackSide side;
        const char* shown;
        const char* hidden;
        const char* anchor;
    } cases[] = {{ArcadeGameManager::AttackSide::Enemy, "RightRoosterImg", "LeftRoosterImg", "p2"},
                 {ArcadeGameManager::AttackSide::Player, "LeftRoosterImg", "RightRoosterImg", "p1"}};
    for (const auto& c : cases) {
        ArcadeStage stage;
        stage.Load();
        stage.PlacePlayer(stem::kGinaw);
        stage.PlaceEnemy(RoosterKind::Black, 30, 1);
        engine::GameObject& attacker = *stage.Obj(c.anchor).GetChild(0);
        auto* drawn = attacker.GetComponent<engine::SpriteRenderer>();
        // Gives the renderer a known picture that is not the Ginaw player's own, so the panel can
        // match only by copying what the attacker is drawn with at that moment.
        drawn->animSprite = stage.rt->resources.GetSprite("rooster_black_attack");

        // The side decides which portrait shows. It is set by hand because the panel routine is
        // started without the attack loop.
        stage.gm->atkSide = c.side;
        // The routine runs up to its first wait inside StartRoutine, so the panel can be checked
        // without a frame in between. Black is passed for both attackers to get the shared panel,
        // even though the player here is a Ginaw.
        attacker.StartRoutine(stage.gm->CriticalPanelDelay(RoosterKind::Black));
        EXPECT_TRUE(stage.Obj("CritPanel_Default").ActiveSelf());
        EXPECT_TRUE(stage.Obj(c.shown).ActiveSelf());
        EXPECT_FALSE(stage.Obj(c.hidden).ActiveSelf());
        EXPECT_EQ(stage.Obj(c.shown).GetComponent<engine::Image>()->sprite, drawn->animSprite);
        EXPECT_TRUE(stage.Played("crit_sting"));
        stage.rt->StepSeconds(1.6);
        EXPECT_FALSE(stage.Obj(c.shown).ActiveSelf());
        EXPECT_FALSE(stage.Obj("CritPanel_Default").ActiveSelf());
    }
}

TEST(ArcadeFight, EachKindsCriticalHasItsPanelAndSound) {
    struct Case {
        RoosterKind kind;
        const char* panel;
        const char* clip;
    } cases[] = {{RoosterKind::Black, "CritPanel_Default", "crit_sting"},
                 {RoosterKind::White, "CritPanel_Default", "crit_sting"},
                 {RoosterKind::Peklat, "CritPanel_Peklat", "crow_1"},
                 {RoosterKind::Ginaw, "CritPanel_Ginaw", "crow_2"},
                 {RoosterKind::Yare, "CritPanel_Yare", "crow_3"}};
    for (const auto& c : cases) {
        // A new stage for each kind keeps the list of played sounds free of the previous case's.
        ArcadeStage stage;
        stage.Load();
        stage.PlacePlayer(stem::kPeklat);
        ArcadeRoosterScript& enemy = stage.PlaceEnemy(c.kind, 30, 1);
        stage.ForceDraws({{3, 1}});
        stage.gm->atkSide = ArcadeGameManager::AttackSide::Enemy;  // as the attack loop sets it
        enemy.RoosterAttack();
        EXPECT_TRUE(stage.Obj(c.panel).ActiveSelf()) << c.panel;
        EXPECT_TRUE(stage.Played(c.clip)) << c.clip;
        EXPECT_TRUE(stage.Played("crit_sting"));  // every kind's critical stings, the crow comes on top
        // The shared panel of the plain kinds wears the striker's own banner, not a flat strip.
        const auto& banner = *stage.Obj(c.panel).GetComponent<engine::Image>();
        EXPECT_EQ(banner.style, engine::ImageStyle::Sprite) << c.panel;
        ASSERT_TRUE(banner.sprite) << c.panel;
        if (c.kind == RoosterKind::Black || c.kind == RoosterKind::White) {
            EXPECT_EQ(banner.sprite->name, std::string("critpanel_") + ArtNameOf(c.kind));
        }
    }
}

TEST(ArcadeFight, AStrikerOutsideTheKindsGetsTheSharedPanelAndEverythingIsRestored) {
    ArcadeStage stage;
    stage.Load();
    // No rooster has been placed, so the routine also has to cope with both anchors being empty.
    stage.gm->gameObject().StartRoutine(stage.gm->CriticalPanelDelay(std::nullopt));
    EXPECT_TRUE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_TRUE(stage.Obj("CritPanel_Default").ActiveSelf());
    for (const char* p : {"CritPanel_Peklat", "CritPanel_Ginaw", "CritPanel_Yare"})
        EXPECT_FALSE(stage.Obj(p).ActiveSelf());
    stage.rt->StepSeconds(1.6);
    EXPECT_FALSE(stage.Obj("MainCritPanel").ActiveSelf());
    EXPECT_EQ(stage.rt->time.timeScale, 1);
}

TEST(ArcadeLadder, EntriesOneToFourOpenAndTheRestKeepTheScenesSetting) {
    ArcadeStage stage;
    stage.Load();
    stage.rt->Step();
    const bool expected[] = {true, true,  true,  true,
                             true, false, false, false};  // the first rung is always open
    // With the starting progress of 5, rungs 0 to 4 can be pressed and 5 to 7 cannot.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(stage.Obj("Enemy" + std::to_string(i)).GetComponent<engine::Button>()->interactable,
                  expected[i])
            << i;
}

// On every phone shape and at every text size each rung is a thumb wide (44 dp on a phone 411 dp high: 77
// units), its level stands on one line at the size asked for, in a place of its own under the picture, and
// reads "LVL n" wherever that fits: at the normal size everywhere.
TEST(ArcadeLadder, TheRungsAreAThumbWideWithTheirLevelOnOneLineUnderThePicture) {
    for (engine::TextSize size :
         {engine::TextSize::Normal, engine::TextSize::Large, engine::TextSize::Larger})
        for (float aspect : {4.f / 3, 16.f / 9, 20.f / 9, 21.f / 9}) {
            ArcadeStage stage;
            // Shape and text size are set before Load, so the scene is laid out with them from the
            // start.
            stage.rt->ui.SetScreenAspect(aspect);
            stage.rt->access.textSize = size;
            stage.Load();
            stage.rt->Step();
            engine::Log log;
            log.echoToStderr = false;
            engine::TextMeasure measure(stage.rt->resources, log);
            const std::vector<ArcadeEnemy> ladder = LoadArcadeLadder(*stage.rt);
            const std::string where =
                std::string(engine::TextSizeName(size)) + " at " + std::to_string(aspect);
            for (int i = 0; i < 8; ++i) {
                engine::GameObject& rung = stage.Obj("Enemy" + std::to_string(i));
                const engine::Rect r = rung.GetComponent<engine::RectTransform>()->CanvasRect();
                EXPECT_GE(r.w, 77) << i << " " << where;
                EXPECT_GE(r.h, 77) << i << " " << where;
                auto* level = rung.FindChild("Level")->GetComponent<engine::Label>();
                const engine::Rect box =
                    level->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
                const engine::Rect picture =
                    rung.FindChild("Picture")->GetComponent<engine::RectTransform>()->CanvasRect();
                // Canvas y grows downwards, so the level's box has to begin at or below the
                // picture's bottom edge.
                EXPECT_GE(box.y, picture.y + picture.h) << level->text << " " << where;
                EXPECT_GT(picture.h, 24) << where;
                const int px = static_cast<int>(std::lround(level->fontSize * engine::TextScale(size)));
                engine::TextBlock fit = measure.Fit(
                    level->text, {.px = px, .bold = level->bold, .wrapWidth = static_cast<int>(box.w)},
                    static_cast<int>(box.w), static_cast<int>(box.h), px);
                EXPECT_EQ(fit.lines, 1) << level->text << " " << where;
                EXPECT_TRUE(fit.fits) << level->text << " " << where;
                // Taken from the ladder file, so changing a rung's level there does not break this
                // test.
                const std::string number =
                    std::to_string(ladder[static_cast<std::size_t>(i)].stats.roosterLevel);
                EXPECT_TRUE(level->text == "LVL " + number || level->text == number) << level->text;
                if (size == engine::TextSize::Normal) {
                    EXPECT_EQ(level->text, "LVL " + number) << where;
                }
            }
        }
}

// The player changes the text size with the arcade open: the level lines follow at once, both ways.
TEST(ArcadeLadder, TheLevelLinesFollowATextSizeChangedWhileTheArcadeIsOpen) {
    ArcadeStage stage;
    // The squarest of the shapes tested, with the last rung's two-digit level, is a case where the
    // words fit at normal size but not at the largest, so "LVL 10" has to shorten to "10".
    stage.rt->ui.SetScreenAspect(4.f / 3);
    stage.Load();
    // Looks the label up afresh at each call, so the check holds even if a change of size replaces
    // the object.
    auto level = [&] { return stage.Obj("Enemy7").FindChild("Level")->GetComponent<engine::Label>()->text; };
    EXPECT_EQ(level(), "LVL 10");
    stage.rt->access.textSize = engine::TextSize::Larger;
    stage.rt->Step();
    EXPECT_EQ(level(), "10");
    stage.rt->access.textSize = engine::TextSize::Normal;
    stage.rt->Step();
    EXPECT_EQ(level(), "LVL 10");
}

TEST(ArcadeLadder, ShorterListThanTheLadderIsFine) {
    ArcadeStage stage;
    stage.Load();
    engine::GameObject& list = stage.Obj("enemySelectContent");
    // Counts on Destroy leaving the list as it is until a later frame. If children went at once,
    // the rest would move down under i and every other one would be missed.
    for (std::size_t i = 2; i < list.ChildCount(); ++i) stage.rt->Destroy(*list.GetChild(i));
    stage.rt->StepFrames(2);
    ASSERT_EQ(list.ChildCount(), 2u);
    EXPECT_TRUE(stage.Obj("Enemy1").GetComponent<engine::Button>()->interactable);
}

TEST(ArcadeIntro, EachSideShowsItsKindAndKeepsPlaying) {
    ArcadeStage stage;
    stage.Load();
    stage.PlacePlayer(stem::kYare);
    stage.PlaceEnemy(RoosterKind::White, 10, 1);
    // Opens the panel directly, without BeginFight, so no fight starts and only the portraits are
    // tested.
    stage.Obj("IntroPanel").SetActive(true);
    // Half a second at 60 frames a second lets each portrait move on from its default state. A
    // controller handed over again every frame would keep starting from there.
    stage.rt->StepFrames(30);
    EXPECT_EQ(stage.gm->refs().BlueSidePanelAnimator->Controller(),
              stage.gm->IntroController(RoosterKind::Yare));
    EXPECT_EQ(stage.gm->refs().RedSidePanelAnimator->Controller(),
              stage.gm->IntroController(RoosterKind::White));
    // Given once, not every frame: the portrait's clip runs on.
    EXPECT_NE(stage.gm->refs().BlueSidePanelAnimator->CurrentState(),
              stage.gm->IntroController(RoosterKind::Yare)->defaultState);
}

}  // namespace
}  // namespace roost::test
