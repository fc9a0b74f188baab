// The local clock: ISO instants, the set clock that runs on with real time, and the system zone.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/Clock.h"

namespace {

using engine::Clock;
using engine::kTicksPerSecond;
using engine::kUnixEpochTicks;
using engine::Ticks;

// Turns Unix seconds into ticks counted from the start of year 1. Negative seconds work too:
// Unix(-1) is the last second of 1969.
constexpr Ticks Unix(std::int64_t seconds) {
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

TEST(Clock, ParsesIsoInstants) {
    struct Case {
        const char* text;
        Ticks utc;
        std::int64_t offset;
    };
    // The second, third and fourth rows are one instant written in three zones: 10:00 at +08:00,
    // 02:00 UTC, and 21:00 the evening before at -05:00. They must share their ticks and differ
    // only in the offset, which is in seconds east of UTC.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", kUnixEpochTicks, 0},
        {"2026-12-23T10:00:00+08:00", Unix(1'797'991'200), 8 * 3600},  // 02:00 UTC
        {"2026-12-23T02:00:00Z", Unix(1'797'991'200), 0},
        {"2026-12-22T21:00:00-05:00", Unix(1'797'991'200), -5 * 3600},
        {"2024-02-29T23:59:59+05:30", Unix(1'709'231'399), 5 * 3600 + 30 * 60},
        {"0001-01-01T00:00:00Z", 0, 0},
        {"2000-03-01T00:00:00Z", Unix(951'868'800), 0},
        {"1969-12-31T23:59:59Z", Unix(-1), 0},
        {"9999-12-31T23:59:59Z", Unix(253'402'300'799), 0},
    };
    for (const Case& c : cases) {
        auto parsed = Clock::ParseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->first, c.utc) << c.text;
        EXPECT_EQ(parsed->second, c.offset) << c.text;
    }
}

TEST(Clock, RefusesWhatIsNotAnInstant) {
    // Each text breaks one rule, among them a missing zone, a one-digit zone hour, 29 February
    // outside a leap year, hour 24, trailing text, year 0 and an offset of a whole day.
    for (const char* text :
         {"", "2026-12-23", "2026-12-23T10:00:00", "2026-12-23T10:00:00+8:00", "2026-13-01T00:00:00Z",
          "2026-02-29T00:00:00Z", "2026-12-32T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T10:60:00Z",
          "2026-12-23T10:00:00Zjunk", "2026-12-23X10:00:00Z", "20a6-12-23T10:00:00Z", "0000-01-01T00:00:00Z",
          "2026-12-23T10:00:00+24:00"})
        EXPECT_FALSE(Clock::ParseIso(text)) << text;
}

TEST(Clock, SetClockRunsOnWithFramesAndKeepsItsZone) {
    Clock clock;
    auto start = Clock::ParseIso("2026-12-23T10:00:00+08:00");
    ASSERT_TRUE(start);
    clock.Set(start->first, start->second);
    EXPECT_EQ(clock.NowUtc(), start->first) << "a set instant reads back exactly";
    EXPECT_EQ(clock.NowLocal(), start->first + 8 * 3600 * kTicksPerSecond);
    // A set zone is one fixed offset, so even tick 0, far from the set instant, gives the same
    // eight hours.
    EXPECT_EQ(clock.OffsetSecondsAt(0), 8 * 3600);

    for (int i = 0; i < 60; ++i) clock.OnFrame(1.0 / 60);
    EXPECT_NEAR(static_cast<double>(clock.NowUtc() - start->first), kTicksPerSecond, 1);
    // 54,000 frames make 900 s, on top of the second already run. The tolerance of two ticks
    // catches rounding that piles up: losing a thousandth of a tick per frame would already leave
    // the clock 54 ticks behind.
    for (int i = 0; i < 60 * 60 * 15; ++i) clock.OnFrame(1.0 / 60);  // a 15-minute cooldown of frames
    EXPECT_NEAR(static_cast<double>(clock.NowUtc() - start->first), (15 * 60 + 1) * double(kTicksPerSecond),
                2);

    clock.Advance(3600);
    EXPECT_NEAR(static_cast<double>(clock.NowUtc() - start->first),
                (3600 + 15 * 60 + 1) * double(kTicksPerSecond), 2);
    clock.Advance(1e300);  // nonsense is ignored rather than overflowing
    EXPECT_GT(clock.NowUtc(), start->first);
}

TEST(Clock, SystemClockFollowsTheCLibrary) {
    Clock clock;
    // time() reads the kernel's coarse clock, which may stand a few milliseconds behind the precise one the
    // game reads: the bounds come from the precise clock, so a second's turn between the reads cannot fail.
    std::timespec at{};
    std::timespec_get(&at, TIME_UTC);
    const std::time_t before = at.tv_sec;
    const Ticks now = clock.NowUtc();
    std::timespec_get(&at, TIME_UTC);
    const std::time_t after = at.tv_sec;
    EXPECT_GE(now, Unix(before));
    EXPECT_LE(now, Unix(after + 1));

    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(clock.OffsetSecondsAt(Unix(before)), local.tm_gmtoff);

    clock.Set(0, 3600);
    clock.UseSystem();
    EXPECT_GE(clock.NowUtc(), Unix(before));
}

}  // namespace
