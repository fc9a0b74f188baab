#include "engine/Random.h"

#include <limits>

namespace engine {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state, which must never be all zero.
    for (auto& word : state_) word = SplitMix64(seed);
}

bool Random::Restore(const State& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    for (std::size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
    return true;
}

std::uint64_t Random::LooksSeed(std::uint64_t playSeed) {
    // Seed() walks splitmix64 from its seed in steps of the golden ratio; the play seed hashed once starts
    // the decorating generator's walk far away from the play generator's.
    std::uint64_t x = playSeed ^ 0xD1B54A32D192ED03ull;
    return SplitMix64(x);
}

// xoshiro256**
std::uint64_t Random::NextBits() {
    std::uint64_t* s = state_;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Draws from the top of the range that would favour the low values are thrown back.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float a, float b) {
    // k in 0..2^24 (both ends), so a and b themselves can come out, and every step is exact in a float.
    constexpr std::uint64_t kSteps = 1ull << 24;
    std::uint64_t k;
    do {
        k = NextBits() >> 39;  // 25 bits: 0..2^25-1
    } while (k > kSteps);
    const double t = static_cast<double>(k) / static_cast<double>(kSteps);
    const float value = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
    // Rounding to float must not step outside the range.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return value < lo ? lo : (value > hi ? hi : value);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
