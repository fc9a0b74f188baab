// The walkthrough: what each dialogue step shows and waits for, the half-second rest of the next button, the
// end of the tutorial and the ways out.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/LoadingTarget.h"
#include "saved/SaveNames.h"
#include "tests/tutorial/TutorialFixture.h"

namespace roost::test {
namespace {

TEST(TutorialWalkthrough, EachStepShowsItsFrameAndAsksForTheRightAction) {
    TutorialRun run;
    run.Load();
    // Steps the player cannot leave with the next button: WalkTo gets past them by a side, the
    // start button, the fight or the cage, or the walk ends there. The next button must be hidden
    // on these and shown on the rest.
    const std::set<int> waits{6, 10, 11, 15, 23};
    for (int step = 0; step <= TutorialScript::kLastStep; ++step) {
        run.WalkTo(step);
        // An ASSERT inside WalkTo returns only from WalkTo, so this check is what stops the loop
        // when the walk got stuck.
        ASSERT_EQ(run.Step(), step);
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(run.Active("NextButton"), !waits.contains(step));
        EXPECT_EQ(run.Interactable("StartButton"), step == TutorialScript::kStartStep);
        EXPECT_EQ(run.Active("HawlaPanel"), step >= 14 && step <= 18);
        EXPECT_EQ(run.Active("PickPanel"), step < 11 || step >= 19);
        EXPECT_EQ(run.Active("LoadingTransitionPanel"), step == TutorialScript::kLastStep);
        // The side buttons answer from the start, and WalkTo picks blue at step 6, so from step 7
        // on the choice is locked.
        EXPECT_EQ(run.Interactable("BlueButton"), step < 7);
        for (int frame = 0; frame < TutorialScript::kFrameCount; ++frame)
            EXPECT_EQ(run.Active("Frame" + std::to_string(frame)), frame == step) << "frame " << frame;
    }
}

TEST(TutorialWalkthrough, EveryFrameSpeaksBothLanguages) {
    TutorialRun run;
    auto& text = run.rt->text;
    for (int step = 0; step < TutorialScript::kFrameCount; ++step) {
        const std::string key = "tutorial.frame" + std::to_string(step);
        text.SetLanguage("en");
        const std::string english = text.Get(key);
        text.SetLanguage("tl");
        const std::string filipino = text.Get(key);  // a missing entry would fall back to English
        EXPECT_NE(english, key);
        // This also fails for a frame whose two texts are identical, even if both entries exist.
        EXPECT_NE(filipino, english) << key;
    }
}

TEST(TutorialWalkthrough, TwoQuickTapsOnNextAdvanceOnce) {
    TutorialRun run;
    run.Load();
    run.Tap("NextButton");
    run.Wait(0.2);
    run.Tap("NextButton");
    EXPECT_EQ(run.Step(), 1);
    EXPECT_FALSE(run.Interactable("NextButton"));

    // 0.2 + 0.35 = 0.55 s after the first tap, just past the half-second rest. Had the refused tap
    // restarted the rest, only 0.35 s would have run and the third tap would be lost.
    run.Wait(0.35);
    run.Tap("NextButton");
    EXPECT_EQ(run.Step(), 2);
}

TEST(TutorialWalkthrough, TheNextButtonRestsWhileGameTimeStands) {
    TutorialRun run;
    run.Load();
    run.Tap("NextButton");
    // The rest counts game time: three seconds at scale 0 use up none of it, so nearly the whole
    // half second is still due once time runs again.
    run.rt->SetTimeScale(0);
    run.Wait(3);
    EXPECT_FALSE(run.Interactable("NextButton"));
    run.rt->SetTimeScale(1);
    run.Wait(0.6);
    EXPECT_TRUE(run.Interactable("NextButton"));
}

TEST(TutorialWalkthrough, PickingASideNamesItAndMovesOn) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kSideStep);
    // WalkTo stops on reaching its target without acting there, which leaves the choice open;
    // walking further would pick blue.
    run.Tap("RedButton");
    EXPECT_EQ(run.Step(), 7);
    EXPECT_EQ(run.Get<engine::Label>("BetText").text, "RED");
    EXPECT_EQ(run.Get<engine::Label>("BetText").color, (engine::Color{1, 0, 0, 1}));
}

TEST(TutorialWalkthrough, TheLastStepMarksTheTutorialDoneEvenWhenThePlayerLeavesAtOnce) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kLastStep);
    // Checked before leaving, so the mark has to come from reaching the step and not from the exit
    // or the hand-over.
    EXPECT_EQ(run.rt->prefs.GetInt(pref::kFirstCounter), 1);
    run.Tap("BackButton");  // under the dimmed panel: the press does not get through
    run.rt->input.PressKey(engine::Key::Escape);
    run.rt->Step();
    run.rt->Step();
    EXPECT_EQ(run.rt->scenes.ActiveSceneName(), "SampleScene");
    EXPECT_EQ(run.rt->prefs.GetInt(pref::kFirstCounter), 1);
}

TEST(TutorialWalkthrough, LeavingBeforeTheEndKeepsTheTutorialForNextTime) {
    TutorialRun run;
    run.Load();
    run.WalkTo(22);
    run.Tap("BackButton");
    run.rt->Step();
    EXPECT_EQ(run.rt->scenes.ActiveSceneName(), "TutorialScene");  // asked first
    run.Tap("LeaveButton");
    run.rt->Step();
    EXPECT_EQ(run.rt->scenes.ActiveSceneName(), "SampleScene");
    EXPECT_EQ(run.rt->prefs.GetInt(pref::kFirstCounter), 0);
}

TEST(TutorialWalkthrough, HandsOverToTheMatchTwoSecondsOfGameTimeAfterTheLastStep) {
    TutorialRun run;
    run.Load();
    run.WalkTo(TutorialScript::kLastStep);
    run.rt->SetTimeScale(0);
    run.Wait(5);
    EXPECT_EQ(run.rt->scenes.ActiveSceneName(), "TutorialScene");
    run.rt->SetTimeScale(1);
    // WalkTo has already spent about half a second of the two after reaching the last step, so 2.1
    // s is ample.
    run.Wait(2.1);
    EXPECT_NE(run.rt->scenes.ActiveSceneName(), "TutorialScene");
    // The fixture clears this static before each run, so the value can only come from this
    // hand-over.
    EXPECT_EQ(LoadingTarget::sceneName, std::optional<std::string>("Game"));
}

}  // namespace
}  // namespace roost::test
