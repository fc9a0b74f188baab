// The purse on screen: the label reads the amount from the frame it changes; a gain flies in beside it (a
// "+N", coins, a bounce) on real time, a payment shows with no flourish.
#include <gtest/gtest.h>

#include <string>

#include "engine/UiBuild.h"
#include "fight/GoldTicker.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

struct Purse {
    Headless h;
    engine::Label* label;
    GoldTicker* ticker;
    Purse() {
        auto& canvas = engine::MakeCanvas(h.scene(), "Canvas");
        label = &engine::MakeLabel(canvas, "GoldText", {});
        ticker = &AddGoldTicker(*label);
        h.rt->Step();
    }
    float Grow() const { return label->gameObject().visual.scale.y; }
    bool GainShown() const { return ticker->gain && ticker->gain->gameObject().ActiveInHierarchy(); }
};

TEST(GoldTicker, AGainIsOnTheLabelAtOnceAndFliesInBesideItEvenUnderAFrozenRing) {
    Purse p;
    p.ticker->Show(2500);
    EXPECT_EQ(p.label->text, "2500");  // the first amount is simply there, without a flourish
    EXPECT_FALSE(p.GainShown());
    p.h.rt->SetTimeScale(0);
    p.ticker->Show(3000);
    EXPECT_EQ(p.label->text, "3000");
    p.h.rt->StepSeconds(GoldTicker::kTickSeconds / 2);
    EXPECT_EQ(p.label->text, "3000");
    ASSERT_TRUE(p.GainShown());
    EXPECT_EQ(p.ticker->gain->text, "+500");
    EXPECT_GT(p.Grow(), 1.1f);
    for (engine::GameObject* coin : p.ticker->coins) EXPECT_TRUE(coin && coin->ActiveInHierarchy());
    p.h.rt->StepSeconds(GoldTicker::kTickSeconds);
    EXPECT_EQ(p.label->text, "3000");
    EXPECT_FLOAT_EQ(p.Grow(), 1);
    EXPECT_FALSE(p.GainShown());
    for (engine::GameObject* coin : p.ticker->coins) EXPECT_FALSE(coin->ActiveInHierarchy());
}

// With calm motion a gain is the "+N" alone, standing still beside the amount while it fades: no bounce, no
// coin, and the same decorating draws as with the motion on. Switched on mid-flight, the motion stops at
// once.
TEST(GoldTicker, CalmMotionShowsTheGainStillWithoutCoinsOrBounce) {
    engine::Random::State looksAfter[2]{};
    for (const bool calm : {true, false}) {
        SCOPED_TRACE(calm ? "calm" : "moving");
        Purse p;
        p.h.rt->access.reducedMotion = calm;
        p.h.rt->looks.Seed(7);
        p.ticker->Show(2500);
        p.ticker->Show(3000);
        looksAfter[calm ? 0 : 1] = p.h.rt->looks.Save();
        bool bounced = false, coinShown = false;
        float firstRise = -1;
        bool rose = false;
        for (int frame = 0; p.ticker->Playing(); ++frame) {
            EXPECT_EQ(p.label->text, "3000");
            ASSERT_TRUE(p.GainShown());
            EXPECT_EQ(p.ticker->gain->text, "+500");
            const float rise = p.ticker->gain->gameObject().visual.offset.y;
            if (firstRise < 0) firstRise = rise;
            rose = rose || rise != firstRise;
            bounced = bounced || p.Grow() != 1;
            for (engine::GameObject* coin : p.ticker->coins)
                coinShown = coinShown || coin->ActiveInHierarchy();
            p.h.rt->Step();
        }
        EXPECT_EQ(bounced, !calm);
        EXPECT_EQ(coinShown, !calm);
        EXPECT_EQ(rose, !calm);
        EXPECT_EQ(p.label->text, "3000");
        EXPECT_FALSE(p.GainShown());
    }
    EXPECT_EQ(looksAfter[0], looksAfter[1]);

    Purse p;
    p.ticker->Show(100);
    p.ticker->Show(600);
    p.h.rt->StepSeconds(GoldTicker::kTickSeconds / 3);
    ASSERT_GT(p.Grow(), 1.05f);
    p.h.rt->access.reducedMotion = true;
    p.h.rt->Step();
    EXPECT_FLOAT_EQ(p.Grow(), 1);
    for (engine::GameObject* coin : p.ticker->coins) EXPECT_FALSE(coin->ActiveInHierarchy());
    EXPECT_TRUE(p.GainShown());
    EXPECT_EQ(p.label->text, "600");
}

// Larger text is taller: the "+N" stands as many of its lines below the amount, off the amount's digits.
TEST(GoldTicker, TheGainKeepsItsDistanceFromTheAmountAtEveryTextSize) {
    float rest[2]{};
    for (const bool larger : {false, true}) {
        Purse p;
        p.h.rt->access.reducedMotion = true;  // the gain stands where it comes to rest
        p.h.rt->access.textSize = larger ? engine::TextSize::Larger : engine::TextSize::Normal;
        p.ticker->Show(100);
        p.ticker->Show(600);
        p.h.rt->Step();
        rest[larger ? 1 : 0] = p.ticker->gain->gameObject().visual.offset.y;
    }
    EXPECT_GT(rest[0], 0);
    EXPECT_FLOAT_EQ(rest[1], rest[0] * engine::TextScale(engine::TextSize::Larger));
}

TEST(GoldTicker, APaymentShowsAtOnceAndEndsAGainInFlight) {
    Purse p;
    p.ticker->Show(100);
    p.ticker->Show(600);
    p.h.rt->Step();
    p.ticker->Show(500);  // the stake goes while the prize still flies in
    EXPECT_EQ(p.label->text, "500");
    EXPECT_FLOAT_EQ(p.Grow(), 1);
    EXPECT_FALSE(p.GainShown());
    p.h.rt->StepSeconds(1);
    EXPECT_EQ(p.label->text, "500");
}

}  // namespace
}  // namespace roost::test
