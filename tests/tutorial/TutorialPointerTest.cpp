// Mang Tonyo points at what he talks about, and the cage waits for his request.
#include <gtest/gtest.h>

#include "saved/SaveNames.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/TutorialPointer.h"

namespace roost::test {
namespace {

engine::Rect RectOf(const TutorialRun& run, std::string_view name) {
    return run.Get<engine::RectTransform>(name).CanvasRect();
}

// Edges count as inside, so a rectangle lies inside an equal one. Both corners are compared, so
// the result does not depend on which way y grows.
bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(TutorialPointer, TheFrameLiesAroundWhatTheStepTalksAbout) {
    struct Case {
        int step;
        const char* target;  // nothing: no frame at this step
    } cases[] = {{0, nullptr},
                 {3, "PickPanel"},
                 {TutorialScript::kSideStep, "BlueButton"},
                 {TutorialScript::kSideStep, "RedButton"},
                 {TutorialScript::kSidesLockedStep, "SidePanel"},
                 {TutorialScript::kStartStep, "StartButton"},
                 {TutorialScript::kCageStep, "Cage"},
                 {TutorialScript::kCageStep + 1, nullptr}};
    // Each case gets a run of its own: WalkTo only moves forward, and kSideStep is listed twice,
    // once for each button the frame must enclose.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TutorialRun run;
        run.Load();
        run.WalkTo(c.step);
        // WalkTo(0) returns without running a frame, so this gives the pointer one at every step.
        run.rt->Step();
        // A failed ASSERT inside WalkTo returns from WalkTo only, not from this test, so the step
        // is checked again before the pointer is judged.
        ASSERT_EQ(run.Step(), c.step);
        EXPECT_EQ(run.Active("PointerFrame"), c.target != nullptr);
        EXPECT_EQ(run.Active("PointerArrow"), c.target != nullptr);
        if (c.target) {
            EXPECT_TRUE(Inside(RectOf(run, c.target), RectOf(run, "PointerFrame"))) << c.target;
        }
    }
}

TEST(TutorialPointer, ACageTappedBeforeHeAsksIsRefusedAndTheDialogueGoesOn) {
    TutorialRun run;
    run.Load();
    // One stage too early: the cage is already visible here but must not react yet.
    run.WalkTo(TutorialScript::kCageShownStep);
    ASSERT_TRUE(run.Active("Cage"));
    EXPECT_FALSE(run.Interactable("Cage"));
    EXPECT_FALSE(run.Active("Hint"));  // not "Tap the cage!" before he says so
    run.Tap("Cage");
    // Longer than the three seconds after which an opened cage moves the dialogue on, so a tap
    // that was wrongly accepted would show in the step.
    run.Wait(3.5);
    EXPECT_EQ(run.Step(), TutorialScript::kCageShownStep);
    EXPECT_FALSE(run.rt->storage.Exists(stem::FileOf(stem::kGinaw)));
    // He asks; now the cage opens and the dialogue moves on.
    run.WalkTo(TutorialScript::kCageStep);
    // One more frame for the cage and the hint to follow the new step before they are checked.
    run.rt->Step();
    EXPECT_TRUE(run.Interactable("Cage"));
    EXPECT_TRUE(run.Active("Hint"));
    run.Tap("Cage");
    // The hint must be gone within the frame of the tap, not only when the dialogue moves on three
    // seconds later.
    EXPECT_FALSE(run.Active("Hint"));
    run.Wait(3.1);
    EXPECT_EQ(run.Step(), TutorialScript::kCageStep + 1);
}

}  // namespace
}  // namespace roost::test
