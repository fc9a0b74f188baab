// The parts of our screenshot deflate a reader checks: the stream's sum, and the Huffman codes of each piece
// (an inflater refuses a code longer than 15 bits or one that leaves bit strings unused).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/detail/FastDeflate.h"

namespace {

using engine::detail::CodeLengths;

std::vector<std::uint32_t> Fibonacci(std::size_t n) {
    std::vector<std::uint32_t> f = {1, 1};
    while (f.size() < n) f.push_back(f[f.size() - 1] + f[f.size() - 2]);
    f.resize(n);
    return f;
}

TEST(CodeLengths, EveryCodeIsCompleteWithinItsLimitAndOnlyForUsedSymbols) {
    struct Case {
        std::string name;
        std::vector<std::uint32_t> counts;
        int limit;
    } cases[] = {
        {"counts as skewed as they come, 30 symbols", Fibonacci(30), 15},
        {"the same against a 7-bit limit", Fibonacci(19), 7},
        {"skewed among unused symbols",
         {0,   1,   0,   1,   2,   0,    3,    5,    8,    13,    21,    34, 55,   89,
          144, 233, 377, 610, 987, 1597, 2584, 4181, 6765, 10946, 17711, 0,  28657},
         5},
        {"all alike", std::vector<std::uint32_t>(286, 7), 15},
        {"two used", {0, 0, 5, 0, 9}, 15},
        {"one common, the rest once",
         [] {
             std::vector<std::uint32_t> c(286, 1);
             c[0] = 4000000;
             return c;
         }(),
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> lengths = CodeLengths(c.counts.data(), c.counts.size(), c.limit);
        ASSERT_EQ(lengths.size(), c.counts.size());
        std::uint64_t kraft = 0;  // in units of 2^-limit: complete when it sums to 2^limit
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_LE(lengths[i], c.limit) << "symbol " << i;
            EXPECT_EQ(lengths[i] == 0, c.counts[i] == 0) << "symbol " << i;
            if (lengths[i]) kraft += std::uint64_t(1) << (c.limit - lengths[i]);
        }
        EXPECT_EQ(kraft, std::uint64_t(1) << c.limit);
        // Fitted to the counts: a commoner symbol never gets the longer code.
        for (std::size_t i = 0; i < lengths.size(); ++i)
            for (std::size_t j = 0; j < lengths.size(); ++j)
                if (c.counts[i] > c.counts[j] && c.counts[j] > 0) {
                    EXPECT_LE(lengths[i], lengths[j]);
                }
    }
}

TEST(CodeLengths, FewerThanTwoUsedSymbolsStillMakeACompleteCode) {
    // A piece with a single kind of copy distance, or none, still has to describe a code an inflater takes.
    std::vector<std::uint32_t> none(30, 0);
    std::vector<std::uint32_t> one(30, 0), first(30, 0);
    one[7] = 12;
    first[0] = 3;
    for (const std::vector<std::uint32_t>* counts : {&none, &one, &first}) {
        const std::vector<std::uint8_t> lengths = CodeLengths(counts->data(), counts->size(), 15);
        int ones = 0;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_TRUE(lengths[i] == 0 || lengths[i] == 1);
            ones += lengths[i];
            if ((*counts)[i]) {
                EXPECT_EQ(lengths[i], 1);
            }
        }
        EXPECT_EQ(ones, 2);
    }
}

TEST(Adler32, SumsAsZlibDoes) {
    // Runs of 0xFF bring the sums nearest to overflowing; lengths on each side of the blocks it sums in.
    std::vector<unsigned char> bytes(70000, 0xFF);
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<unsigned char>(i);
    for (std::size_t size : {0, 1, 15, 16, 17, 4095, 4096, 4097, 5552, 5553, 70000}) {
        for (std::uint32_t from : {1u, 0xFFF0FFF0u}) {
            const uLong want = adler32(from, bytes.data(), static_cast<uInt>(size));
            EXPECT_EQ(engine::detail::Adler32(from, bytes.data(), size), want)
                << size << " bytes from " << from;
        }
    }
}

}  // namespace
