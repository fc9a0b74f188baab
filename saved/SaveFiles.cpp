#include "saved/SaveFiles.h"

#include <limits>

namespace roost {

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b may itself be near the 64-bit limits; clamp it first so the sum cannot overflow.
    if (b > hi - lo) b = hi - lo;
    if (b < lo - hi) b = lo - hi;
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

std::optional<std::string> GrantRooster(engine::Runtime& rt, const std::string& stemName) {
    if (!stem::IsKnown(stemName)) {
        rt.log.Error("No rooster is called '" + stemName + "'; nothing granted");
        return std::nullopt;
    }
    const std::string name = stem::FileOf(stemName);
    if (rt.storage.Exists(name)) {
        auto text = rt.storage.ReadText(name);
        if (text && engine::FromJson<RoosterData>(*text, rt.log, name)) return text;  // keep its progress
        // Not a whole record: the file is replaced by a new rooster below, after keeping the old one aside.
        std::string aside = rt.storage.KeepAside(name);
        rt.log.Warning(name + " held no whole rooster record" + (aside.empty() ? "" : "; kept as " + aside));
    }
    return WriteRecord(rt, name, RoosterData::Initial(stemName));
}

}  // namespace roost
