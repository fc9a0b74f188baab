// The cooldown's end is stored as a date-binary number; it must read back as the same local time on the same
// device whatever the zone, and its text must be the negative decimal the old saves hold.
#include <gtest/gtest.h>

#include "saved/DateBinary.h"

namespace roost {
namespace {

using engine::Ticks;

Ticks At(const char* iso, engine::Clock& clock) {
    auto parsed = engine::Clock::ParseIso(iso);
    EXPECT_TRUE(parsed.has_value()) << iso;
    clock.Set(parsed->first, parsed->second);
    return parsed->first;
}

TEST(DateBinary, LocalFormIsNegativeAndMarked) {
    engine::Clock clock;
    Ticks utc = At("2026-12-23T10:00:00+08:00", clock);
    std::int64_t stored = ToBinaryLocal(utc);
    EXPECT_LT(stored, 0);
    EXPECT_EQ(std::to_string(stored)[0], '-');
    auto bits = static_cast<std::uint64_t>(stored);
    EXPECT_TRUE(bits >> 63);
    EXPECT_FALSE((bits >> 62) & 1);
    EXPECT_EQ(static_cast<Ticks>(bits & ((1ULL << 62) - 1)), utc);
}

TEST(DateBinary, ReadsBackAsTheSameLocalTimeInEveryZone) {
    const char* instants[] = {"2026-12-23T10:00:00+08:00", "2026-06-01T23:59:59-07:00",
                              "2026-03-29T01:30:00+00:00", "2026-01-01T00:00:00+14:00",
                              "2026-11-05T12:00:00-12:00", "0001-01-01T00:00:00+00:00"};
    for (const char* iso : instants) {
        engine::Clock clock;
        At(iso, clock);
        std::int64_t stored = ToBinaryLocal(clock.NowUtc());
        auto text = std::to_string(stored);
        auto parsed = ParseBinaryText(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(FromBinaryToLocal(*parsed, clock), clock.NowLocal()) << iso;
    }
}

TEST(DateBinary, NegativeCountsAreStoredPlusTwoToThe62) {
    engine::Clock clock;
    clock.Set(0, 0);
    Ticks before = -5 * engine::kTicksPerSecond;  // an instant before year 1 in universal time (a +hh zone)
    std::int64_t stored = ToBinaryLocal(before);
    auto bits = static_cast<std::uint64_t>(stored);
    EXPECT_EQ(static_cast<std::int64_t>(bits & ((1ULL << 62) - 1)), before + (std::int64_t{1} << 62));
    EXPECT_EQ(FromBinaryToLocal(stored, clock), before);
}

TEST(DateBinary, OtherKindsDecode) {
    engine::Clock clock;
    clock.Set(1000 * engine::kTicksPerSecond, 3600);
    Ticks t = 500 * engine::kTicksPerSecond;
    EXPECT_EQ(FromBinaryToLocal(t, clock), t);  // no zone: as it stands
    std::int64_t utcForm = static_cast<std::int64_t>((1ULL << 62) | static_cast<std::uint64_t>(t));
    EXPECT_EQ(FromBinaryToLocal(utcForm, clock), t + 3600 * engine::kTicksPerSecond);
}

TEST(DateBinary, TextThatIsNotANumberIsRefused) {
    for (const char* bad : {"", "abc", "12x", "-", "99999999999999999999", " 12", "1.5"})
        EXPECT_FALSE(ParseBinaryText(bad)) << bad;
    EXPECT_EQ(ParseBinaryText("-8585000000000000000"), -8585000000000000000LL);
}

}  // namespace
}  // namespace roost
