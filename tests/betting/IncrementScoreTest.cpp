// The counting gold label: a second's pause, then a count over `duration` of game time to the controller's
// gold.
#include <gtest/gtest.h>

#include "betting/GameManager.h"
#include "betting/IncrementScore.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

// The label's holder stays inactive until a test activates it, which starts the count. A test can
// therefore freeze time first and choose the moment from which the pause is measured.
struct CounterScene : Headless {
    GameManager* gm = nullptr;
    engine::Label* label = nullptr;
    IncrementScore* counter = nullptr;
    engine::GameObject* holder = nullptr;
    explicit CounterScene(int gold) {
        // A bare controller: only its gold is read.
        auto& gmObject = scene().CreateObject("GameManager");
        // Switched off before the component is added, so the controller does not start up in a
        // scene that has none of the match's objects.
        gmObject.SetActive(false);
        gm = &gmObject.AddComponent<GameManager>();
        gm->gold = gold;
        auto& canvas = engine::MakeCanvas(scene(), "Canvas");
        label = &engine::MakeLabel(canvas, "Count", {.text = "0"});
        holder = &label->gameObject();
        holder->SetActive(false);
        counter = &holder->AddComponent<IncrementScore>(gm);
        // The label is wired up while the holder is still inactive, so it is in place before the
        // counter first runs.
        counter->scoreText = label;
    }
};

TEST(IncrementScore, CountsUpAfterASecondAndEndsExactlyOnTheGold) {
    CounterScene s(1000);
    s.holder->SetActive(true);
    s.rt->Step();
    EXPECT_EQ(s.counter->scoreTarget, 1000);
    s.rt->StepSeconds(1.0);
    EXPECT_EQ(s.label->text, "0");
    // After the one-second pause, 15 frames are 0.25 s, partway through the count. The 30 frames
    // further on bring it to 0.75 s, past the end, where the text must be the exact gold and not a
    // rounded neighbour.
    s.rt->StepFrames(15);
    int mid = std::stoi(s.label->text);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1000);
    s.rt->StepFrames(30);
    EXPECT_EQ(s.label->text, "1000");
    EXPECT_TRUE(s.rt->log.Contains("Score: 1000"));
}

TEST(IncrementScore, CountsDownTheSameWay) {
    CounterScene s(-300);
    s.holder->SetActive(true);
    // One second of pause and 0.3 s of counting, so the label must be strictly between 0 and -300.
    s.rt->StepSeconds(1.3);
    int mid = std::stoi(s.label->text);
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -300);
    s.rt->StepSeconds(0.5);
    EXPECT_EQ(s.label->text, "-300");
}

TEST(IncrementScore, FrozenTimeHoldsTheCount) {
    CounterScene s(1000);
    s.rt->SetTimeScale(0);
    s.holder->SetActive(true);
    // Five seconds of frames are more than the pause and the count together, so either of them
    // running on real time would have moved the label.
    s.rt->StepSeconds(5);
    EXPECT_EQ(s.label->text, "0");
    s.rt->SetTimeScale(1);
    s.rt->StepSeconds(1.6);
    EXPECT_EQ(s.label->text, "1000");
}

}  // namespace
}  // namespace roost::test
