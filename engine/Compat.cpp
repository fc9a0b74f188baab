#include "engine/Compat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::compat {

namespace detail {

bool ParseDoubleC(std::string_view text, double& out) {
    constexpr std::size_t kLongest = 400;
    if (text.empty() || text.size() > kLongest) return false;
    // from_chars refuses what strtod takes besides: leading space, a '+' sign, hexadecimal.
    const char c = text.front();
    if (c == '+' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
        text.find_first_of("xXpP") != std::string_view::npos)
        return false;
    char buffer[kLongest + 1];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    if (end != buffer + text.size()) return false;
    out = value;
    return true;
}

std::string FixedShortestC(float value) {
    if (!std::isfinite(value)) return std::to_string(value);
    // The fewest decimals whose text reads back as the same float: the shortest form.
    char buffer[64];
    for (int decimals = 0; decimals <= 45; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace detail

// A library with floating-point from_chars and to_chars says so by __cpp_lib_to_chars; without them the C
// library does the work, reading and writing digits by the C locale, which the game never changes.
#ifdef __cpp_lib_to_chars

bool ParseDouble(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::string FixedShortest(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

#else

bool ParseDouble(std::string_view text, double& out) {
    return detail::ParseDoubleC(text, out);
}

std::string FixedShortest(float value) {
    return detail::FixedShortestC(value);
}

#endif

}  // namespace engine::compat
