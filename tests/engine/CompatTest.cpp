// The C-library forms of number reading and writing, which the web build uses, against the C++ library's.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Compat.h"

namespace {

using engine::compat::detail::FixedShortestC;
using engine::compat::detail::ParseDoubleC;

TEST(Compat, ReadsNumbersAsFromCharsDoes) {
    const char* cases[] = {"0",   "1.5", "-2.25", ".5",  "5.",  "1e3",   "-0",   "2.5e-3", "123456789.125",
                           "+1",  " 1",  "1 ",    "",    "abc", "1.2.3", "0x1A", "1e",     "-",
                           "inf", "nan", "1e400", "\t2", "3,5"};
    for (const char* text : cases) {
        double library = 0, ours = 0;
        auto [end, ec] = std::from_chars(text, text + std::char_traits<char>::length(text), library);
        const bool libraryOk = ec == std::errc() && *end == '\0' && *text != '\0';
        // from_chars reports an out-of-range value as an error; strtod gives infinity: both are refused by
        // the script reader, which takes finite numbers only, so only the in-range cases must agree.
        if (ec == std::errc::result_out_of_range) continue;
        EXPECT_EQ(ParseDoubleC(text, ours), libraryOk) << '"' << text << '"';
        if (libraryOk && !std::isnan(library)) {
            EXPECT_EQ(ours, library) << '"' << text << '"';
        }
    }
}

TEST(Compat, WritesTheShortestFixedDigitsAsToCharsDoes) {
    for (float value : {0.0f, 1.0f, 0.1f, 0.25f, 1.5f, 2.75f, 100.0f, 0.001f, 123.456f, -3.5f, 1e-7f,
                        16777216.0f, 0.3f, 2.0f / 3.0f}) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        ASSERT_EQ(ec, std::errc());
        EXPECT_EQ(FixedShortestC(value), std::string(buffer, end)) << value;
    }
}

}  // namespace
