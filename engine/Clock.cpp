/*
 * Tells the time from one of two sources: a pinned instant with its own zone offset while fixed_
 * holds a value, otherwise the system clock and the C library's time zone data. Set pins the
 * clock, Advance and OnFrame move only a pinned one, and UseSystem lets it go. ParseIso touches
 * none of that state; it turns text into the pair of values that Set takes.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil), so parsing never
// depends on the process's time zone the way timegm/mktime would.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day last:
    // 2024-02-29 is worked out as year 2023 with doy 365.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // As a check, 1970-01-01 gives era 4 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(const std::string& s, std::size_t pos, int count, int& out) {
    // On failure out may be unset or hold only the leading digits, so callers may read it only
    // after true.
    if (pos + count > s.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

Ticks SystemNowUtc() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // 100 ns ticks; system_clock's own unit may be finer or coarser.
    const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch);
    return kUnixEpochTicks + ticks.count();
}

std::int64_t SystemOffsetAt(Ticks utc) {
    // Floor division so instants before 1970 land on the right second.
    Ticks sinceEpoch = utc - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    // Division truncates towards zero: one tick before 1970 gives 0 with remainder -1, and belongs
    // to second -1.
    if (sinceEpoch % kTicksPerSecond < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}
}  // namespace

Ticks Clock::NowUtc() const {
    if (fixed_) return fixed_->utcTicks;
    return SystemNowUtc();
}

std::int64_t Clock::OffsetSecondsAt(Ticks utc) const {
    if (fixed_) return fixed_->offsetSeconds;
    return SystemOffsetAt(utc);
}

void Clock::Set(Ticks utc, std::int64_t offsetSeconds) {
    fixed_ = Fixed{utc, 0.0, offsetSeconds};
}

void Clock::Advance(double seconds) {
    if (!fixed_ || !std::isfinite(seconds)) return;
    const double ticks = seconds * kTicksPerSecond + fixed_->subTicks;
    // Past about 3000 years the tick count would overflow; such a step is a mistake, not a time.
    if (std::fabs(ticks) > 1e18) return;
    // Flooring keeps subTicks within 0..1 for backward steps too: -0.25 ticks becomes whole -1 and
    // rest 0.75.
    const double whole = std::floor(ticks);
    fixed_->utcTicks += static_cast<Ticks>(whole);
    fixed_->subTicks = ticks - whole;
}

void Clock::UseSystem() {
    fixed_.reset();
}

void Clock::OnFrame(double realDelta) {
    Advance(realDelta);
}

std::optional<std::pair<Ticks, std::int64_t>> Clock::ParseIso(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM
    int year, month, day, hour, minute, second;
    // The shortest valid text, ending in Z, has 20 characters, so the fixed positions up to
    // text[19] exist from here on.
    if (text.size() < 20) return std::nullopt;
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
        !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second))
        return std::nullopt;
    // The month is tested first because DaysInMonth uses it as an array index.
    if (month < 1 || month > 12 || day < 1 || day > static_cast<int>(DaysInMonth(year, month)) || hour > 23 ||
        minute > 59 || second > 59 || year < 1)
        return std::nullopt;

    std::int64_t offset = 0;
    const char zone = text[19];
    if (zone == 'Z' || zone == 'z') {
        if (text.size() != 20) return std::nullopt;
    } else if (zone == '+' || zone == '-') {
        int oh, om;
        if (text.size() != 25 || !Digits(text, 20, 2, oh) || text[22] != ':' || !Digits(text, 23, 2, om) ||
            oh > 23 || om > 59)
            return std::nullopt;
        offset = (oh * 3600 + om * 60) * (zone == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }

    const std::int64_t localSeconds =
        DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    // The offset is what local time is ahead by, so it is taken away: 12:00+02:00 is 10:00
    // universal time.
    const Ticks utc = kUnixEpochTicks + (localSeconds - offset) * kTicksPerSecond;
    // Midnight on 0001-01-01 with a positive offset falls before tick 0 and is refused.
    if (utc < 0) return std::nullopt;
    return std::make_pair(utc, offset);
}

}  // namespace engine
