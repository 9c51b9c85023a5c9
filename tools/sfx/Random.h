#pragma once

#include <cstdint>

namespace sfx {

// PCG32 generator. Every sound owns one seeded with a fixed number, so a re-run renders the same
// bytes; the standard distributions are avoided because their output differs between libraries.
class Random {
public:
    // Same seed, same stream, on every platform.
    explicit Random(std::uint64_t seed);

    // Next raw 32-bit value.
    std::uint32_t NextU32();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [-1, 1): white noise.
    float Bipolar();
    // Uniform in [lo, hi).
    float Range(float lo, float hi);

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0;
};

}  // namespace sfx
