// The one generator: ranges as the game uses them, and the same game for the same seed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Random.h"

namespace {

using engine::Random;

// Draws many values from fixed seeds, so a result repeats from run to run. Bounds are asserted on
// each draw, while spread is judged over a whole loop by counts, extremes or averages. Integer
// ranges leave out their top, whereas real ranges may return either end.
TEST(Random, IntegerRangeExcludesTheTopAndHitsEveryValueEvenly) {
    Random random(1);
    std::array<int, 4> counts{};
    for (int i = 0; i < 40000; ++i) {
        int v = random.Range(0, 4);
        // These stop the test before a stray value could index outside counts.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++counts[v];
    }
    // Each is 10000 on average; 600 is more than six standard deviations.
    for (int c : counts) EXPECT_NEAR(c, 10000, 600);
}

TEST(Random, IntegerRangeEdges) {
    Random random(2);
    struct Case {
        int a, b, lo, hi;
    };
    // The last case is 4294967295 wide, more than an int can hold, so its width cannot be worked
    // out in int.
    const Case cases[] = {
        {5, 5, 5, 5}, {5, 3, 5, 5},  // an empty range gives its start
        {7, 8, 7, 7}, {-3, 2, -3, 1}, {-2147483647 - 1, 2147483647, -2147483647 - 1, 2147483646},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 1000; ++i) {
            int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
        }
}

TEST(Random, RealRangeStaysWithinBothEnds) {
    Random random(3);
    // Each starts at the opposite end, so the draws have to pull it across.
    float lowest = 2, highest = 1;
    for (int i = 0; i < 100000; ++i) {
        float v = random.Range(1.0f, 2.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // About 100 of the 100000 draws should fall in the lowest thousandth, and as many in the
    // highest.
    EXPECT_LT(lowest, 1.001f);
    EXPECT_GT(highest, 1.999f);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Range(0.7f, 1.0f);
        ASSERT_GE(v, 0.7f);
        ASSERT_LE(v, 1.0f);
        EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
        float r = random.Range(3.0f, -1.0f);  // reversed ends still give a value between them
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(Random, SameSeedSameSequenceAndSeedsDiffer) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint64_t x = a.NextBits();
        EXPECT_EQ(x, b.NextBits());
        // The |= does not short-circuit, so c draws on every pass; one difference is enough.
        differs |= x != c.NextBits();
        // Mixing the kinds of draw checks that each advances both generators alike.
        EXPECT_EQ(a.Range(0, 100), b.Range(0, 100));
        EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(a.NextBits(), fresh.NextBits()) << "reseeding starts the sequence again";
}

TEST(Random, SeedZeroStillProducesBits) {
    Random random(0);
    std::uint64_t orAll = 0;
    // One set bit in eight draws is enough; a generator stuck at zero would leave none.
    for (int i = 0; i < 8; ++i) orAll |= random.NextBits();
    EXPECT_NE(orAll, 0u);
}

TEST(Random, InsideUnitSphereStaysInsideAndSpreadsOut) {
    Random random(5);
    engine::Vec3 sum{};
    for (int i = 0; i < 10000; ++i) {
        engine::Vec3 p = random.InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        sum = sum + p;
    }
    // Points spread evenly cancel out, so each average is near 0; a lean to one side would show.
    EXPECT_NEAR(sum.x / 10000, 0, 0.03);
    EXPECT_NEAR(sum.y / 10000, 0, 0.03);
    EXPECT_NEAR(sum.z / 10000, 0, 0.03);
}

}  // namespace
