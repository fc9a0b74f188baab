#include "engine/detail/FastDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace engine::detail {

namespace {

constexpr std::uint16_t kCopy = 0x8000;
constexpr std::uint16_t kAbove = 0x4000;
constexpr std::uint16_t kLengthMask = 0x01FF;
constexpr std::size_t kLiteralRunMax = 0x7FFF;
constexpr std::uint16_t kOther = 0x2000;
constexpr int kSeenBits = 14;

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMaxCopy = 258;
constexpr std::size_t kStoredMax = 65535;
// Copies shorter than these cost more bits than the bytes they stand for: one from the row above carries a
// long distance in extra bits.
constexpr std::size_t kMinLeft = 3;
constexpr std::size_t kMinAbove = 4;
constexpr std::size_t kMinOther = 5;

constexpr int kLitLenSymbols = 286;  // 0-255 bytes, 256 the block's end, 257-285 copy lengths
constexpr int kDistSymbols = 30;
constexpr int kLengthSymbols = 19;  // of the code that describes the two codes' lengths
constexpr int kEndOfBlock = 256;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the lengths of the code-length code are written.
constexpr std::array<std::uint8_t, 19> kLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

// A copy's length as its symbol (index past 257) and extra bits.
struct LengthCode {
    std::uint8_t index = 0, extraBits = 0;
    std::uint16_t extra = 0;
};
const std::array<LengthCode, kMaxCopy + 1>& LengthCodes() {
    static const std::array<LengthCode, kMaxCopy + 1> codes = [] {
        std::array<LengthCode, kMaxCopy + 1> c{};
        for (std::size_t len = 3; len <= kMaxCopy; ++len) {
            std::size_t i = kLengthBase.size() - 1;
            while (kLengthBase[i] > len) --i;
            c[len] = {static_cast<std::uint8_t>(i), kLengthExtra[i],
                      static_cast<std::uint16_t>(len - kLengthBase[i])};
        }
        return c;
    }();
    return codes;
}

// A distance's symbol: looked up by the distance itself up to 256, beyond by its multiple of 128 (every code
// past 256 covers whole multiples of 128).
int DistIndex(std::size_t dist) {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> t{};
        auto slow = [](std::size_t d) {
            std::size_t i = kDistBase.size() - 1;
            while (kDistBase[i] > d) --i;
            return static_cast<std::uint8_t>(i);
        };
        for (std::size_t d = 1; d <= 256; ++d) t[d - 1] = slow(d);
        for (std::size_t k = 2; k < 256; ++k) t[256 + k] = slow(k * 128 + 1);
        return t;
    }();
    return dist <= 256 ? table[dist - 1] : table[256 + ((dist - 1) >> 7)];
}

std::uint32_t Load32(const unsigned char* at) {
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}
// The bits of the first three bytes of a 32-bit load.
constexpr std::uint32_t kFirstThree = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;

// How many of a[0, room) equal b[0, room); b may overlap a (a copy that repeats itself).
inline std::size_t SameBytes(const unsigned char* a, const unsigned char* b, std::size_t room) {
    std::size_t n = 0;
    for (; n + 8 <= room; n += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return n + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
            else
                return n + static_cast<std::size_t>(std::countl_zero(x ^ y)) / 8;
        }
    }
    while (n < room && a[n] == b[n]) ++n;
    return n;
}

// Canonical codes for these lengths, bit-reversed: deflate sends Huffman codes from their first bit.
void Codes(const std::uint8_t* lengths, std::size_t n, std::uint16_t* codes) {
    std::array<std::uint16_t, 16> perLength{}, next{};
    for (std::size_t i = 0; i < n; ++i) ++perLength[lengths[i]];
    perLength[0] = 0;
    std::uint16_t code = 0;
    for (std::size_t bits = 1; bits < 16; ++bits) {
        code = static_cast<std::uint16_t>((code + perLength[bits - 1]) << 1);
        next[bits] = code;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int len = lengths[i];
        if (len == 0) continue;
        std::uint16_t c = next[static_cast<std::size_t>(len)]++;
        std::uint16_t reversed = 0;
        for (int b = 0; b < len; ++b) reversed = static_cast<std::uint16_t>(reversed << 1 | ((c >> b) & 1));
        codes[i] = reversed;
    }
}

// Bits gathered from the first and sent a byte at a time. `at` needs 8 bytes of room past the last byte.
class BitWriter {
public:
    explicit BitWriter(unsigned char* at) : at_(at) {}
    // At most 56 bits may be waiting after a Put: Flush at least every 48 bits put.
    void Put(std::uint64_t bits, int n) {
        buffer_ |= bits << count_;
        count_ += n;
    }
    void Flush() {
        std::uint64_t le = buffer_;
        if constexpr (std::endian::native == std::endian::big) le = ByteSwap(le);
        std::memcpy(at_, &le, 8);
        const int bytes = count_ >> 3;
        at_ += bytes;
        buffer_ = bytes == 8 ? 0 : buffer_ >> (bytes * 8);
        count_ &= 7;
    }
    // Pads to the next byte boundary; returns where the next byte goes.
    unsigned char* Align() {
        count_ = (count_ + 7) & ~7;
        Flush();
        return at_;
    }

private:
    static std::uint64_t ByteSwap(std::uint64_t v) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i) r = r << 8 | ((v >> (8 * i)) & 0xFF);
        return r;
    }
    unsigned char* at_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

// Huffman code lengths of the used symbols (in `order`, by rising count), unbounded.
void HuffmanDepths(const std::uint32_t* counts, const std::vector<std::size_t>& order,
                   std::vector<std::uint8_t>& lengths) {
    // Two queues: the leaves by rising count, and the joined nodes, which are made in rising weight.
    const std::size_t m = order.size();
    std::vector<std::uint64_t> weight(2 * m - 1);
    std::vector<std::size_t> parent(2 * m - 1, 0);
    for (std::size_t i = 0; i < m; ++i) weight[i] = counts[order[i]];
    std::size_t leaf = 0, joined = m;
    auto take = [&](std::size_t made) {
        if (leaf < m && (joined >= made || weight[leaf] <= weight[joined])) return leaf++;
        return joined++;
    };
    for (std::size_t made = m; made < 2 * m - 1; ++made) {
        const std::size_t a = take(made);
        const std::size_t b = take(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
    }
    std::vector<std::uint8_t> depth(2 * m - 1, 0);
    for (std::size_t i = 2 * m - 1; i-- > 0;)
        if (i != 2 * m - 2) depth[i] = static_cast<std::uint8_t>(std::min(255, depth[parent[i]] + 1));
    for (std::size_t i = 0; i < m; ++i) lengths[order[i]] = depth[i];
}

}  // namespace

std::vector<std::uint8_t> CodeLengths(const std::uint32_t* counts, std::size_t n, int limit) {
    std::vector<std::uint8_t> lengths(n, 0);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i)
        if (counts[i] != 0) order.push_back(i);
    if (order.size() < 2) {
        const std::size_t used = order.empty() ? 0 : order[0];
        if (n > 0) lengths[used] = 1;
        if (n > 1) lengths[used == 0 ? 1 : 0] = 1;
        return lengths;
    }
    std::vector<std::uint32_t> weights(counts, counts + n);
    for (;;) {
        std::stable_sort(order.begin(), order.end(),
                         [&weights](std::size_t a, std::size_t b) { return weights[a] < weights[b]; });
        HuffmanDepths(weights.data(), order, lengths);
        if (*std::max_element(lengths.begin(), lengths.end()) <= limit) return lengths;
        // Too deep: flatten the counts and build again. Each round halves the spread between the rarest and
        // the most common, and equal counts give a tree as shallow as the number of symbols allows.
        for (std::size_t i : order) weights[i] = (weights[i] + 1) / 2;
    }
}

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kLanes = 16;
    constexpr std::size_t kBlockChunks = 256;  // no lane's sums can overflow 32 bits within 4 KiB
    std::uint64_t a = adler & 0xFFFF, b = adler >> 16;
    while (size >= kLanes) {
        // Each lane sums its own bytes, and the sums of the chunks before; the block's whole follows: a byte
        // k places from the block's end adds k times itself to the second sum.
        const std::size_t chunks = std::min(size / kLanes, kBlockChunks);
        std::array<std::uint32_t, kLanes> sums{}, earlier{};
        for (std::size_t c = 0; c < chunks; ++c, data += kLanes)
            for (std::size_t j = 0; j < kLanes; ++j) {
                earlier[j] += sums[j];
                sums[j] += data[j];
            }
        b += a * chunks * kLanes;
        for (std::size_t j = 0; j < kLanes; ++j) {
            b += kLanes * std::uint64_t(earlier[j]) + (kLanes - j) * std::uint64_t(sums[j]);
            a += sums[j];
        }
        a %= kBase;
        b %= kBase;
        size -= chunks * kLanes;
    }
    for (; size > 0; --size) {
        a += *data++;
        b += a;
    }
    return static_cast<std::uint32_t>((b % kBase) << 16 | (a % kBase));
}

RowDeflater::RowDeflater(std::size_t rowBytes, std::size_t pixelBytes)
    : rowBytes_(rowBytes), pixelBytes_(pixelBytes) {}

bool RowDeflater::Covers(std::size_t rowBytes, std::size_t pixelBytes) {
    return rowBytes <= kWindow && pixelBytes >= 1 && pixelBytes < rowBytes;
}

void RowDeflater::Compress(const unsigned char* data, std::size_t history, std::size_t size, bool last,
                           std::vector<unsigned char>& out) {
    // Find the copies, greedily, and count every symbol.
    std::array<std::uint32_t, kLitLenSymbols> litCounts{};
    std::array<std::uint32_t, kDistSymbols> distCounts{};
    const std::array<LengthCode, kMaxCopy + 1>& lengthCodes = LengthCodes();
    const int leftIndex = DistIndex(pixelBytes_), aboveIndex = DistIndex(rowBytes_);
    std::uint32_t leftCopies = 0, aboveCopies = 0;
    tokens_.resize(size);
    distances_.clear();
    // Each piece starts with nothing seen, so a piece comes out the same whichever thread did which before.
    seen_.assign(std::size_t(1) << kSeenBits, 0);
    std::uint32_t* const seenAt = seen_.data();
    std::uint16_t* token = tokens_.data();
    const std::size_t end = history + size;
    std::size_t literals = history;  // where the bytes not yet in a token start
    auto endLiterals = [&token, &literals](std::size_t at) {
        for (std::size_t n; (n = std::min<std::size_t>(at - literals, kLiteralRunMax)) > 0; literals += n)
            *token++ = static_cast<std::uint16_t>(n);
    };
    for (std::size_t i = history; i < end;) {
        const std::size_t room = std::min(kMaxCopy, end - i);
        std::size_t left = 0, above = 0;
        if (room >= 4 && i >= rowBytes_) {
            // Most bytes start no copy: a look at the first few bytes of each settles it.
            const std::uint32_t here = Load32(data + i);
            if (((here ^ Load32(data + i - pixelBytes_)) & kFirstThree) == 0)
                left = 3 + SameBytes(data + i + 3, data + i - pixelBytes_ + 3, room - 3);
            if (left < room && here == Load32(data + i - rowBytes_))
                above = 4 + SameBytes(data + i + 4, data + i - rowBytes_ + 4, room - 4);
        } else {
            if (i >= pixelBytes_) left = SameBytes(data + i, data + i - pixelBytes_, room);
            if (i >= rowBytes_ && left < room) above = SameBytes(data + i, data + i - rowBytes_, room);
        }
        if (left >= kMinLeft && left >= above) {
            endLiterals(i);
            *token++ = static_cast<std::uint16_t>(kCopy | left);
            ++litCounts[257 + lengthCodes[left].index];
            ++leftCopies;
            i += left;
            literals = i;
        } else if (above >= kMinAbove) {
            endLiterals(i);
            *token++ = static_cast<std::uint16_t>(kCopy | kAbove | above);
            ++litCounts[257 + lengthCodes[above].index];
            ++aboveCopies;
            i += above;
            literals = i;
        } else {
            // Neither: the last place in this piece whose first four bytes hashed alike, if they are alike
            // (a letter or a fence post drawn again further along).
            std::size_t other = 0, dist = 0;
            if (room >= 4) {
                const std::uint32_t here = Load32(data + i);
                std::uint32_t& seen = seenAt[(here * 2654435761u) >> (32 - kSeenBits)];
                if (seen != 0 && i - (seen - 1) <= kWindow && Load32(data + seen - 1) == here) {
                    dist = i - (seen - 1);
                    other = 4 + SameBytes(data + i + 4, data + seen - 1 + 4, room - 4);
                }
                seen = static_cast<std::uint32_t>(i + 1);
            }
            if (other >= kMinOther) {
                endLiterals(i);
                *token++ = static_cast<std::uint16_t>(kCopy | kOther | other);
                distances_.push_back(static_cast<std::uint16_t>(dist - 1));
                ++litCounts[257 + lengthCodes[other].index];
                ++distCounts[static_cast<std::size_t>(DistIndex(dist))];
                i += other;
                literals = i;
            } else {
                ++litCounts[data[i]];
                ++i;
            }
        }
    }
    endLiterals(end);
    const std::size_t tokenCount = static_cast<std::size_t>(token - tokens_.data());
    litCounts[kEndOfBlock] = 1;
    distCounts[static_cast<std::size_t>(leftIndex)] += leftCopies;
    distCounts[static_cast<std::size_t>(aboveIndex)] += aboveCopies;

    const std::vector<std::uint8_t> litLengths = CodeLengths(litCounts.data(), kLitLenSymbols, 15);
    const std::vector<std::uint8_t> distLengths = CodeLengths(distCounts.data(), kDistSymbols, 15);

    // The two codes' lengths as one sequence, run-length coded with the code-length symbols 16-18.
    std::size_t litUsed = kLitLenSymbols, distUsed = kDistSymbols;
    while (litUsed > 257 && litLengths[litUsed - 1] == 0) --litUsed;
    while (distUsed > 1 && distLengths[distUsed - 1] == 0) --distUsed;
    std::vector<std::uint8_t> sequence(litLengths.begin(), litLengths.begin() + static_cast<long>(litUsed));
    sequence.insert(sequence.end(), distLengths.begin(), distLengths.begin() + static_cast<long>(distUsed));
    struct LengthToken {
        std::uint8_t symbol, extra;
    };
    std::vector<LengthToken> lengthTokens;
    std::array<std::uint32_t, kLengthSymbols> lengthCounts{};
    auto emit = [&](int symbol, int extra) {
        lengthTokens.push_back({static_cast<std::uint8_t>(symbol), static_cast<std::uint8_t>(extra)});
        ++lengthCounts[static_cast<std::size_t>(symbol)];
    };
    for (std::size_t i = 0; i < sequence.size();) {
        const std::uint8_t v = sequence[i];
        std::size_t run = 1;
        while (i + run < sequence.size() && sequence[i + run] == v) ++run;
        i += run;
        if (v == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                emit(18, int(std::min<std::size_t>(run, 138)) - 11);
            if (run >= 3) {
                emit(17, int(run) - 3);
                run = 0;
            }
        } else {
            emit(v, 0);
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6))
                emit(16, int(std::min<std::size_t>(run, 6)) - 3);
        }
        for (; run > 0; --run) emit(v, 0);
    }
    const std::vector<std::uint8_t> lengthLengths = CodeLengths(lengthCounts.data(), kLengthSymbols, 7);
    std::size_t lengthUsed = kLengthSymbols;
    while (lengthUsed > 4 && lengthLengths[kLengthOrder[lengthUsed - 1]] == 0) --lengthUsed;

    // The block's size in bits, against the bytes stored as they are.
    static constexpr std::array<int, kLengthSymbols> kLengthSymbolExtra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                           0, 0, 0, 0, 0, 0, 2, 3, 7};
    std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * lengthUsed;
    for (std::size_t s = 0; s < kLengthSymbols; ++s)
        bits += std::uint64_t(lengthCounts[s]) * std::uint64_t(lengthLengths[s] + kLengthSymbolExtra[s]);
    for (std::size_t s = 0; s < kLitLenSymbols; ++s) {
        const int extra = s > 256 ? kLengthExtra[s - 257] : 0;
        bits += std::uint64_t(litCounts[s]) * std::uint64_t(litLengths[s] + extra);
    }
    for (std::size_t s = 0; s < kDistSymbols; ++s)
        bits += std::uint64_t(distCounts[s]) * std::uint64_t(distLengths[s] + kDistExtra[s]);
    const std::size_t storedBytes = size + 5 * std::max<std::size_t>(1, (size + kStoredMax - 1) / kStoredMax);
    const std::size_t codedBytes = static_cast<std::size_t>((bits + 7) / 8) + (last ? 0 : 5);

    const std::size_t start = out.size();
    if (storedBytes <= codedBytes) {
        // Noise: the bytes as they are, in blocks of at most 64 KiB.
        out.resize(start + storedBytes);
        unsigned char* at = out.data() + start;
        std::size_t done = 0;
        do {
            const std::size_t n = std::min(kStoredMax, size - done);
            const bool final = last && done + n == size;
            at[0] = final ? 1 : 0;  // the block's header bits, then padding to the byte
            at[1] = static_cast<unsigned char>(n);
            at[2] = static_cast<unsigned char>(n >> 8);
            at[3] = static_cast<unsigned char>(~n);
            at[4] = static_cast<unsigned char>(~n >> 8);
            if (n) std::memcpy(at + 5, data + history + done, n);
            at += 5 + n;
            done += n;
        } while (done < size);
        return;
    }

    out.resize(start + codedBytes + 8);
    BitWriter w(out.data() + start);
    w.Put(last ? 1 : 0, 1);
    w.Put(2, 2);  // Huffman codes of the block's own
    w.Put(litUsed - 257, 5);
    w.Put(distUsed - 1, 5);
    w.Put(lengthUsed - 4, 4);
    w.Flush();
    for (std::size_t i = 0; i < lengthUsed; ++i) {
        w.Put(lengthLengths[kLengthOrder[i]], 3);
        w.Flush();
    }
    std::array<std::uint16_t, kLengthSymbols> lengthCodesOut{};
    Codes(lengthLengths.data(), kLengthSymbols, lengthCodesOut.data());
    for (const LengthToken& t : lengthTokens) {
        w.Put(lengthCodesOut[t.symbol], lengthLengths[t.symbol]);
        w.Put(t.extra, kLengthSymbolExtra[t.symbol]);
        w.Flush();
    }

    std::array<std::uint16_t, kLitLenSymbols> litCodes{};
    std::array<std::uint16_t, kDistSymbols> distCodes{};
    Codes(litLengths.data(), kLitLenSymbols, litCodes.data());
    Codes(distLengths.data(), kDistSymbols, distCodes.data());
    // Each copy length's code and extra bits as one string of bits; each distance's likewise.
    std::array<std::uint32_t, kMaxCopy + 1> copyBits{};
    std::array<std::uint8_t, kMaxCopy + 1> copyCount{};
    for (std::size_t len = 3; len <= kMaxCopy; ++len) {
        const LengthCode& c = lengthCodes[len];
        const std::size_t s = 257 + c.index;
        copyBits[len] = litCodes[s] | std::uint32_t(c.extra) << litLengths[s];
        copyCount[len] = static_cast<std::uint8_t>(litLengths[s] + c.extraBits);
    }
    auto distance = [&](std::size_t dist, int index, std::uint32_t& v, int& n) {
        const auto i = static_cast<std::size_t>(index);
        v = distCodes[i] | std::uint32_t(dist - kDistBase[i]) << distLengths[i];
        n = distLengths[i] + kDistExtra[i];
    };
    std::uint32_t leftBits = 0, aboveBits = 0;
    int leftCount = 0, aboveCount = 0;
    distance(pixelBytes_, leftIndex, leftBits, leftCount);
    distance(rowBytes_, aboveIndex, aboveBits, aboveCount);

    const unsigned char* at = data + history;
    const std::uint16_t* nextDistance = distances_.data();
    for (std::size_t t = 0; t < tokenCount; ++t) {
        const std::uint16_t k = tokens_[t];
        if (k & kCopy) {
            const std::size_t len = k & kLengthMask;
            w.Put(copyBits[len], copyCount[len]);
            if (k & kAbove)
                w.Put(aboveBits, aboveCount);
            else if (k & kOther) {
                const std::size_t dist = std::size_t(*nextDistance++) + 1;
                const auto i = static_cast<std::size_t>(DistIndex(dist));
                w.Put(distCodes[i] | std::uint32_t(dist - kDistBase[i]) << distLengths[i],
                      distLengths[i] + kDistExtra[i]);
            } else {
                w.Put(leftBits, leftCount);
            }
            w.Flush();
            at += len;
            continue;
        }
        // A run of literals, three at a time: 45 bits at most between flushes.
        const unsigned char* runEnd = at + k;
        for (; at + 3 <= runEnd; at += 3) {
            w.Put(litCodes[at[0]], litLengths[at[0]]);
            w.Put(litCodes[at[1]], litLengths[at[1]]);
            w.Put(litCodes[at[2]], litLengths[at[2]]);
            w.Flush();
        }
        for (; at < runEnd; ++at) {
            w.Put(litCodes[*at], litLengths[*at]);
            w.Flush();
        }
    }
    w.Put(litCodes[kEndOfBlock], litLengths[kEndOfBlock]);
    unsigned char* tail = nullptr;
    if (last) {
        tail = w.Align();
    } else {
        // An empty stored block brings the stream to a byte boundary for the next piece.
        w.Put(0, 3);
        tail = w.Align();
        const unsigned char empty[] = {0x00, 0x00, 0xFF, 0xFF};
        std::memcpy(tail, empty, sizeof empty);
        tail += sizeof empty;
    }
    out.resize(static_cast<std::size_t>(tail - out.data()));
}

}  // namespace engine::detail
