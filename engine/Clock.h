#pragma once
// The local clock: now, in universal time, and the local time zone's offset at any instant (from the C
// library). Tests and scripts replace it with a set clock that runs on with the frames' real time.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// 100-nanosecond ticks since 0001-01-01 00:00:00 universal time.
using Ticks = std::int64_t;
constexpr Ticks kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    // Universal time now.
    Ticks NowUtc() const;
    // Local time now (universal time shifted by the zone offset in force now).
    Ticks NowLocal() const { return NowUtc() + OffsetSecondsAt(NowUtc()) * kTicksPerSecond; }
    // The local zone's offset from universal time at the instant `utc`, in seconds.
    std::int64_t OffsetSecondsAt(Ticks utc) const;

    // Sets the clock to a fixed instant and zone offset; it then advances with the runtime's real time.
    void Set(Ticks utc, std::int64_t offsetSeconds);
    // Moves a set clock on (back for a negative step); the system clock cannot be moved and stays as it is.
    void Advance(double seconds);
    // Whether Set fixed the clock (UseSystem undoes it).
    bool IsSet() const { return fixed_.has_value(); }
    // Back to the system clock and zone.
    void UseSystem();
    // Called by the runtime once per frame with the frame's real-time step.
    void OnFrame(double realDelta);

    // Parses "YYYY-MM-DDTHH:MM:SS+HH:MM" (or Z) into universal ticks and the offset.
    static std::optional<std::pair<Ticks, std::int64_t>> ParseIso(const std::string& text);

private:
    struct Fixed {
        // Whole ticks plus the part of a tick that frame steps have not yet made up: a double alone holds
        // today's tick count only to about 128 ticks, so a set instant would not read back exactly.
        Ticks utcTicks;
        double subTicks;  // 0 <= subTicks < 1
        std::int64_t offsetSeconds;
    };
    std::optional<Fixed> fixed_;
};

}  // namespace engine
