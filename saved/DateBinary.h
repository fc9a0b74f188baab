#pragma once
// Instants stored as one signed 64-bit number ("Cooldown"). For an instant of the local clock bit 63 is 1 and
// bit 62 is 0 (the local-time mark) and bits 61..0 hold the instant in universal time as 100-ns ticks since
// 0001-01-01, a negative count stored plus 2^62. Bit 63 clear: bits 62 = 0 a plain instant (no zone), 62 = 1
// a universal-time instant. Because of the mark, the local form's decimal text is negative.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace roost {

// The local-time form of a universal instant.
std::int64_t ToBinaryLocal(engine::Ticks utc);
// The local wall-clock ticks of a stored value, by the clock's time zone at that instant.
engine::Ticks FromBinaryToLocal(std::int64_t value, const engine::Clock& clock);
// The stored decimal text; nothing for text that is not a whole signed 64-bit decimal number.
std::optional<std::int64_t> ParseBinaryText(const std::string& text);

}  // namespace roost
