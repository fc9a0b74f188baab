/*
 * Packs a universal instant and a zone mark into one signed 64-bit number, and unpacks it to
 * wall-clock ticks. Stored text passes through ParseBinaryText before FromBinaryToLocal can decode
 * it.
 */
#include "saved/DateBinary.h"

#include <charconv>

namespace roost {

namespace {
constexpr std::uint64_t kLocalMark = 1ULL << 63;
constexpr std::uint64_t kUtcMark = 1ULL << 62;
constexpr std::uint64_t kTicksMask = kUtcMark - 1;  // bits 61..0
constexpr std::int64_t kTwo62 = static_cast<std::int64_t>(kUtcMark);
}  // namespace

std::int64_t ToBinaryLocal(engine::Ticks utc) {
    // Adding 2^62 keeps a negative count clear of the two mark bits: -1 becomes 2^62 - 1, which
    // fills bits 61..0.
    std::int64_t ticks = utc < 0 ? utc + kTwo62 : utc;
    return static_cast<std::int64_t>(kLocalMark | (static_cast<std::uint64_t>(ticks) & kTicksMask));
}

engine::Ticks FromBinaryToLocal(std::int64_t value, const engine::Clock& clock) {
    auto bits = static_cast<std::uint64_t>(value);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMark) {
        // Counts past the largest real instant were stored negative plus 2^62.
        constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
        // Undoes that shift: 2^62 - 1 lies above the largest date, so it turns back into -1.
        if (ticks > kMaxTicks) ticks -= kTwo62;
        return ticks + clock.OffsetSecondsAt(ticks) * engine::kTicksPerSecond;
    }
    if (bits & kUtcMark) return ticks + clock.OffsetSecondsAt(ticks) * engine::kTicksPerSecond;
    return ticks;  // an instant without a zone is taken as wall-clock time
}

std::optional<std::int64_t> ParseBinaryText(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12x" leaves ptr short of end and
    // is refused.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace roost
