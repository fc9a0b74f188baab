// The cage step: opening the cage grants Ginaw without ever costing a player the Ginaw they already raised,
// and the dialogue moves on three seconds later.
#include <gtest/gtest.h>

#include <string>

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
