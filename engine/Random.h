#pragma once
// A seeded generator. The mapping from raw bits to ranges is our own, so a seed gives the same game on every
// platform and standard library. The runtime keeps two: one for the draws that decide play, one for the draws
// that only decorate.
#include <array>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // An integer from a to b - 1, each equally likely; a when b <= a.
    int Range(int a, int b);
    // A real number from a to b, both included.
    float Range(float a, float b);
    // A uniformly random point inside the unit sphere.
    Vec3 InsideUnitSphere();
    std::uint64_t NextBits();
    // The whole state, to put the generator back where it stood (a replayed fight draws what it drew).
    using State = std::array<std::uint64_t, 4>;
    State Save() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    // An all-zero state would draw zeros for ever: it is refused (false) and the generator left as it is.
    bool Restore(const State& state);
    // The seed of the decorating generator that goes with a play seed: the play seed hashed, so the two
    // generators never start from overlapping states.
    static std::uint64_t LooksSeed(std::uint64_t playSeed);

private:
    std::uint64_t state_[4]{};
};

}  // namespace engine
