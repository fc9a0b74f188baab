// The feed bowls on offer sit in the middle of their panel, however many of the four are offered.
#include <gtest/gtest.h>

#include "arcade/CentredRow.h"
#include "engine/UiBuild.h"
#include "support/Headless.h"

namespace roost::test {
namespace {

TEST(CentredRow, TheOfferedSlotsAreCentredOnTheRow) {
    const std::vector<std::vector<bool>> offers = {{true, false, false, false},
                                                   {true, true, true, false},
                                                   {false, true, false, true},
                                                   {true, true, true, true}};
    for (const auto& offer : offers) {
        Headless h;
        auto& canvas = engine::MakeCanvas(h.scene(), "Canvas");
        auto& row =
            engine::MakeWidget(canvas, "FoodPanel", {.anchor = engine::Anchor::Center, .size = {720, 130}});
        row.AddComponent<CentredRow>().step = 150;
        std::vector<engine::GameObject*> slots;
        for (std::size_t i = 0; i < offer.size(); ++i)
            slots.push_back(&engine::MakeWidget(row, "Food" + std::to_string(i),
                                                {.anchor = engine::Anchor::Center, .size = {130, 130}},
                                                offer[i]));
        h.rt->Step();
        float sum = 0, last = -1e9f;
        int shown = 0;
        for (engine::GameObject* slot : slots) {
            if (!slot->ActiveSelf()) continue;
            float x = slot->GetComponent<engine::RectTransform>()->CanvasRect().Center().x;
            EXPECT_GT(x, last + 149);  // in order, a step apart, never on top of each other
            last = x;
            sum += x;
            ++shown;
        }
        EXPECT_NEAR(sum / shown, row.GetComponent<engine::RectTransform>()->CanvasRect().Center().x, 0.5f);
    }
}

}  // namespace
}  // namespace roost::test
