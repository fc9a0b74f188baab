// The purse on screen: the label reads the amount from the frame it changes; a gain flies in beside it (a
// "+N", coins, a bounce) on real time, a payment shows with no flourish.
#include <gtest/gtest.h>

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
