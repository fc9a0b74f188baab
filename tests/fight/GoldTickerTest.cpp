// The purse on screen: a gain counts up with a bounce on real time, a payment shows at once.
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
};

TEST(GoldTicker, AGainCountsUpAndBouncesEvenUnderAFrozenRing) {
    Purse p;
    p.ticker->Show(2500);
    EXPECT_EQ(p.label->text, "2500");  // the first amount is simply there
    p.h.rt->SetTimeScale(0);
    p.ticker->Show(3000);
    p.h.rt->StepSeconds(GoldTicker::kTickSeconds / 2);
    const int halfway = std::stoi(p.label->text);
    EXPECT_GT(halfway, 2500);
    EXPECT_LT(halfway, 3000);
    EXPECT_GT(p.Grow(), 1.1f);
    p.h.rt->StepSeconds(GoldTicker::kTickSeconds);
    EXPECT_EQ(p.label->text, "3000");
    EXPECT_FLOAT_EQ(p.Grow(), 1);
}

TEST(GoldTicker, APaymentShowsAtOnceEvenMidCount) {
    Purse p;
    p.ticker->Show(100);
    p.ticker->Show(600);
    p.h.rt->Step();
    p.ticker->Show(500);  // the stake goes while the prize still counts
    EXPECT_EQ(p.label->text, "500");
    EXPECT_FLOAT_EQ(p.Grow(), 1);
    p.h.rt->StepSeconds(1);
    EXPECT_EQ(p.label->text, "500");
}

}  // namespace
}  // namespace roost::test
