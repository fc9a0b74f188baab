// The practice pen's round: hits that land and hits that do not, the sparring rooster's sidesteps, and the
// best round kept in the pen's own file.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "flow/LoadingTarget.h"
#include "pen/PenStage.h"

namespace roost::test {
namespace {

std::string TextOf(const PenStage& s, const std::string& name) {
    return s.Obj(name).GetComponent<engine::Label>()->text;
}

bool Played(const PenStage& s, const std::string& clip) {
    for (const auto& p : s.rt->audio.Played())
        if (p.clip == clip) return true;
    return false;
}

TEST(PenHits, AnAttackLandsOnlyWithinReachOnTheSideTheRoosterFaces) {
    struct Case {
        float gap;         // the sparring bird's x less the player's
        bool facingRight;  // the player's rooster
        bool lands;
    } cases[] = {
        {2.2f, true, true},   {2.8f, true, true},   {3.2f, true, false},
        {2.2f, false, false}, {-2.2f, false, true}, {-2.2f, true, false},
    };
    for (const Case& c : cases) {
        PenStage s;
        s.Load();
        s.enemy->restMin = s.enemy->restMax = 1000;
        s.PickAndGo();
        s.Player().gameObject().SetPosition({0, s.gm->groundY, 0});
        s.enemy->StandAt(c.gap);
        s.Player().gameObject().GetComponent<engine::SpriteRenderer>()->flipX = !c.facingRight;
        s.Tap("AttackButton");
        const std::string where =
            "gap " + std::to_string(c.gap) + (c.facingRight ? " facing right" : " facing left");
        EXPECT_EQ(s.enemy->hits, c.lands ? 1 : 0) << where;
        EXPECT_EQ(TextOf(s, "HitsText"), c.lands ? "Hits 1" : "Hits 0") << where;
        EXPECT_EQ(Played(s, "thud"), c.lands) << where;
        EXPECT_TRUE(Played(s, "whoosh")) << where;
    }
}

TEST(PenHits, ASecondHitCountsOnlyOnceTheBirdHasRecovered) {
    PenStage s;
    s.Load();
    s.enemy->restMin = s.enemy->restMax = 1000;
    s.PickAndGo();
    s.enemy->StandAt(s.PlayerX() + 2.2f);
    s.Tap("AttackButton");
    s.Tap("AttackButton");  // a frame later: still reeling
    EXPECT_EQ(s.enemy->hits, 1);
    s.rt->StepSeconds(s.enemy->recoverSeconds);
    s.Tap("AttackButton");
    EXPECT_EQ(s.enemy->hits, 2);
    // The hit shows: the bird flashes and its count floats over it.
    EXPECT_GT(s.enemy->gameObject().GetComponent<engine::SpriteRenderer>()->color.r, 1.2f);
    EXPECT_EQ(s.Obj("PenNumbers").GetChild(0)->GetComponent<engine::Label>()->text, "1");
}

TEST(PenHits, NothingLandsWhileTheBirdStepsAside) {
    PenStage s;
    s.Load();
    s.enemy->restMin = s.enemy->restMax = 0.5f;
    s.PickAndGo();
    s.rt->StepSeconds(0.52);
    ASSERT_TRUE(s.enemy->Stepping());
    s.enemy->gameObject().SetPosition({s.PlayerX() + 2.2f, s.gm->groundY, 0});
    s.Tap("AttackButton");
    EXPECT_EQ(s.enemy->hits, 0);
}

// Wherever the player stands, a sidestep lands inside the ring and away from the player; pinned into a
// corner the bird goes over the player's head to the other side.
TEST(PenSidestep, LandsInTheRingAwayFromThePlayer) {
    struct Case {
        float enemyX, playerX;
        bool sameSide;
    } cases[] = {
        {2.2f, -2.2f, true},   {-2.0f, 1.0f, true}, {3.2f, 0.9f, false},
        {-3.2f, -1.0f, false}, {0.5f, -3.2f, true},
    };
    for (std::uint64_t seed : {1u, 2u, 3u, 4u})
        for (const Case& c : cases) {
            PenStage s(seed);
            s.Load();
            s.enemy->StandAt(c.enemyX);
            const float spot = s.enemy->PickSpot(c.playerX);
            const std::string where = "enemy " + std::to_string(c.enemyX) + " player " +
                                      std::to_string(c.playerX) + " seed " + std::to_string(seed);
            EXPECT_LE(std::abs(spot), s.enemy->ringHalfWidth) << where;
            EXPECT_GE(std::abs(spot - c.playerX), s.enemy->keepAway - 1e-4f) << where;
            EXPECT_EQ((spot > c.playerX) == (c.enemyX > c.playerX), c.sameSide) << where;
        }
}

// Plays a whole round with `hits` hits landed one after the other, and waits for its end.
void PlayRound(PenStage& s, int hits) {
    s.enemy->restMin = s.enemy->restMax = 1000;
    for (int i = 0; i < hits; ++i) {
        s.enemy->StandAt(s.PlayerX() + 2.2f);
        s.Tap("AttackButton");
        s.rt->StepSeconds(s.enemy->recoverSeconds);
    }
    s.rt->StepSeconds(s.gm->roundSeconds);
    ASSERT_FALSE(s.gm->RoundRunning());
    ASSERT_TRUE(s.Obj("ResultPanel").ActiveSelf());
}

TEST(PenBest, TheBestRoundIsKeptInThePensOwnFile) {
    PenStage s;
    s.Load();
    EXPECT_EQ(TextOf(s, "BestText"), "Best 0");
    s.PickAndGo();
    PlayRound(s, 3);
    EXPECT_EQ(TextOf(s, "ResultHitsText"), "3 hits");
    EXPECT_TRUE(s.Obj("NewBestText").ActiveSelf());
    EXPECT_EQ(s.rt->storage.Read(kPenBestFile).text, R"({"bestHits":3})");
    EXPECT_EQ(TextOf(s, "BestText"), "Best 3");

    // A weaker round leaves the file alone and says nothing of a best.
    s.Tap("PlayAgainButton");
    s.rt->StepSeconds(s.gm->countdownFrom + 0.05);
    PlayRound(s, 1);
    EXPECT_FALSE(s.Obj("NewBestText").ActiveSelf());
    EXPECT_EQ(s.rt->storage.Read(kPenBestFile).text, R"({"bestHits":3})");

    // The next visit starts from it; no other file is written.
    PenStage again;
    std::filesystem::copy(s.dir.path() / kPenBestFile, again.dir.path() / kPenBestFile);
    again.Load();
    EXPECT_EQ(again.gm->BestHits(), 3);
    EXPECT_FALSE(again.rt->storage.Exists("SaveData.json"));
}

TEST(PenBest, ADamagedOrUnwritableFileNeverLosesTheRound) {
    struct Case {
        const char* file;  // what the data directory holds before the pen opens; nullptr: nothing
        bool writeFails;
        int bestShown;  // the best after a round of 2 hits
        bool newBest, notSaved;
    } cases[] = {
        {R"({"bestHits":5})", false, 5, false, false},
        {"{\"bestHits\":", false, 2, true, false},  // damaged: kept aside, the round writes a new one
        {R"({"bestHits":-4})", false, 2, true, false},
        {nullptr, true, 0, false, true},
    };
    for (const Case& c : cases) {
        PenStage s;
        if (c.file) {
            ASSERT_TRUE(s.rt->storage.WriteText(kPenBestFile, c.file));
        }
        s.Load();
        if (s.Obj("SaveNoticePanel").ActiveInHierarchy()) {
            // A damaged file is told first, in its own words, and the pen goes on once it is read.
            EXPECT_EQ(TextOf(s, "SaveNoticeText"), s.rt->text.Get("saves.damaged.PenBest.json")) << c.file;
            s.Tap("SaveNoticeOk");
        }
        if (c.writeFails) {
            s.rt->storage.faultOnlyFor = kPenBestFile;
            s.rt->storage.faultHook = [](const std::string& step) {
                errno = ENOSPC;
                return step != "write";
            };
        }
        s.PickAndGo();
        if (!s.gm->RoundRunning()) continue;
        PlayRound(s, 2);
        const std::string what = c.file ? c.file : "no file";
        EXPECT_EQ(s.gm->BestHits(), c.bestShown) << what;
        EXPECT_EQ(s.Obj("NewBestText").ActiveSelf(), c.newBest) << what;
        EXPECT_EQ(s.Obj("NotSavedText").ActiveSelf(), c.notSaved) << what;
        EXPECT_EQ(TextOf(s, "ResultHitsText"), "2 hits") << what;
        if (c.writeFails) {
            EXPECT_FALSE(s.rt->storage.Exists(kPenBestFile)) << what;
        }
    }
}

TEST(PenWayBack, BackGoesOneStepAtATimeAndLeavesFromTheChoice) {
    PenStage s;
    s.Load();
    s.PickAndGo();
    s.rt->input.PressKey(engine::Key::Escape);
    s.rt->Step();
    EXPECT_FALSE(s.gm->RoundRunning());
    EXPECT_TRUE(s.Obj("PickPanel").ActiveSelf());
    EXPECT_FALSE(s.rt->scenes.ActiveScene()->keysSteer);
    s.rt->input.PressKey(engine::Key::Escape);
    s.rt->StepFrames(2);
    EXPECT_EQ(LoadingTarget::sceneName, "SampleScene");
    EXPECT_EQ(s.rt->scenes.ActiveSceneName(), "LoadingScene");
}

}  // namespace
}  // namespace roost::test
