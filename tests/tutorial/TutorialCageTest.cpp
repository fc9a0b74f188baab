// The cage step: opening the cage grants Ginaw without ever costing a player the Ginaw they already raised,
// and the dialogue moves on three seconds later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/JsonRecord.h"
#include "saved/Records.h"
#include "saved/SaveNames.h"
#include "tests/tutorial/TutorialFixture.h"

namespace roost::test {
namespace {

const std::string kGinawFile = stem::FileOf(stem::kGinaw);

struct GrantCase {
    const char* what;
    std::optional<std::string> before;  // the file before the tutorial; nothing for none
    std::string after;
};

TEST(TutorialCage, OpeningTheCageLeavesAWholeGinawRecord) {
    const std::string initial = engine::ToJson(RoosterData::Initial(stem::kGinaw));
    const std::string raised = engine::ToJson(RoosterData{stem::kGinaw, 4, 3, 14, 13.5f, 2.0f});
    const GrantCase cases[] = {
        {"no file yet", std::nullopt, initial},
        {"a raised Ginaw", raised, raised},
        {"a damaged file", std::string(R"({"roosterName":"GinawAtt)"), initial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialRun run;
        if (c.before) {
            ASSERT_TRUE(run.rt->storage.WriteText(kGinawFile, *c.before));
        }
        run.Load();
        run.WalkTo(TutorialScript::kCageStep);
        run.Tap("Cage");
        EXPECT_EQ(run.rt->storage.ReadText(kGinawFile), std::optional<std::string>(c.after));
        EXPECT_TRUE(run.Active("Ginaw"));
    }
}

TEST(TutorialCage, TheDialogueMovesOnThreeSecondsAfterTheCageOpens) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kCageStep);
    run.Tap("Cage");
    run.Wait(2.9);
    EXPECT_EQ(run.Step(), TutorialScript::kCageStep);
    run.Wait(0.2);
    EXPECT_EQ(run.Step(), TutorialScript::kCageStep + 1);
}

TEST(TutorialCage, EachTapOnTheCageMovesTheDialogueOnOnce) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kCageStep);
    run.Tap("Cage");
    run.Wait(0.5);
    run.Tap("Cage");
    run.Wait(3.1);
    EXPECT_EQ(run.Step(), TutorialScript::kCageStep + 2);
    EXPECT_TRUE(run.rt->storage.Exists(kGinawFile));
}

}  // namespace
}  // namespace roost::test

namespace roost::test {
namespace {

// The grant under a failed write: a failed rename or a full disk gives no Ginaw and the cage says so; a
// failed directory flush after the rename is a grant like any other. The dialogue goes on either way.
TEST(TutorialCage, AGrantThatCannotBeSavedIsToldNotClaimed) {
    struct Case {
        const char* step;
        int error;
        bool granted;
        const char* says;
    } cases[] = {
        {"syncdir", EIO, true, "Ginaw is yours!"},
        {"rename", EIO, false, "Ginaw could not be saved"},
        {"write", ENOSPC, false, "Ginaw could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TutorialRun run;
        run.Load();
        run.WalkTo(TutorialScript::kCageStep);
        run.rt->storage.faultOnlyFor = kGinawFile;
        run.rt->storage.faultHook = [&c](const std::string& step) {
            if (step != c.step) return true;
            errno = c.error;
            return false;
        };
        run.Tap("Cage");
        run.rt->storage.faultHook = nullptr;
        EXPECT_EQ(run.rt->storage.Exists(kGinawFile), c.granted);
        EXPECT_EQ(run.Obj("GiftText").GetComponent<engine::Label>()->text, c.says);
        EXPECT_TRUE(run.Active("GiftText"));
        run.Wait(3.1);
        EXPECT_EQ(run.Step(), TutorialScript::kCageStep + 1);
    }
}

// The cage swells as it opens and the pointer over it bobs; a player who asked for calm motion sees the cage
// open in place and the pointer hold still, while the hint and the gift still show.
TEST(TutorialCage, CalmMotionOpensTheCageInPlaceAndHoldsThePointerStill) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm motion" : "full motion");
        TutorialRun run;
        run.rt->access.reducedMotion = calm;
        run.Load();
        run.WalkTo(TutorialScript::kCageStep);
        const engine::GameObject& arrow = run.Obj("PointerArrow");
        const engine::Rect first = arrow.GetComponent<engine::RectTransform>()->CanvasRect();
        float drift = 0;
        for (int i = 0; i < 48; ++i) {  // more than one bob of the pointer, beside the cage
            run.rt->Step();
            const engine::Rect now = arrow.GetComponent<engine::RectTransform>()->CanvasRect();
            drift = std::max({drift, std::fabs(now.x - first.x), std::fabs(now.y - first.y)});
        }
        EXPECT_TRUE(run.Active("PointerArrow"));
        EXPECT_EQ(drift > 1, !calm) << "drift " << drift;
        run.Tap("Cage");
        float widest = 1;
        for (int i = 0; i < 30; ++i) {  // the whole opening clip
            widest = std::max(widest, run.Obj("Cage").visual.scale.x);
            run.rt->Step();
        }
        EXPECT_EQ(widest > 1.01f, !calm) << "widest " << widest;
        EXPECT_EQ(run.Get<engine::Animator>("Cage").CurrentState(), "Opened");
        EXPECT_TRUE(run.Active("Ginaw"));
    }
}

}  // namespace
}  // namespace roost::test
