// The weighted table walk: a draw picks the first weight it does not exceed (<=), so the first tier gets one
// draw more than its weight and the last one draw fewer.
#include <gtest/gtest.h>

#include <vector>

#include "gacha/GachaScript.h"

namespace roost {
namespace {

std::vector<int> CountTiers(const std::vector<std::int32_t>& table) {
    std::int32_t total = 0;
    for (auto w : table) total += w;
    std::vector<int> counts(table.size() + 1, 0);  // last slot: the walk ran off the end
    for (std::int32_t draw = 0; draw < total; ++draw) {
        std::int32_t randomNumber = draw;
        int tier = GachaScript::WalkTable(table, randomNumber);
        ++counts[tier < 0 ? table.size() : static_cast<std::size_t>(tier)];
    }
    return counts;
}

TEST(GachaTableWalk, TiersComeUpOnEveryDrawOfTheTotal) {
    struct Case {
        std::vector<std::int32_t> table;
        std::vector<int> want;  // per tier, then draws that chose nothing
    } cases[] = {
        {{65, 30, 5}, {66, 30, 4, 0}},
        {{80, 19, 1}, {81, 19, 0, 0}},
        {{50, 50}, {51, 49, 0}},
        {{100}, {100, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(CountTiers(c.table), c.want);
}

TEST(GachaTableWalk, BoundaryDrawsAndWhatIsLeftOfThem) {
    struct Case {
        std::int32_t draw;
        int tier;
        std::int32_t left;
    } cases[] = {
        {0, 0, 0}, {65, 0, 65}, {66, 1, 1}, {95, 1, 30}, {96, 2, 1}, {99, 2, 4},
    };
    const std::vector<std::int32_t> table{65, 30, 5};
    for (const auto& c : cases) {
        std::int32_t randomNumber = c.draw;
        EXPECT_EQ(GachaScript::WalkTable(table, randomNumber), c.tier) << "draw " << c.draw;
        EXPECT_EQ(randomNumber, c.left) << "draw " << c.draw;
    }
}

TEST(GachaTableWalk, NoTierWhenTheDrawOutrunsTheTable) {
    std::int32_t randomNumber = 3;
    EXPECT_EQ(GachaScript::WalkTable({}, randomNumber), -1);
    randomNumber = 7;
    EXPECT_EQ(GachaScript::WalkTable({1, 2}, randomNumber), -1);
}

}  // namespace
}  // namespace roost
