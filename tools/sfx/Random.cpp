/*
 * Steps a 64-bit state linearly and scrambles the old state into each output; the float helpers
 * all draw from NextU32.
 */
#include "tools/sfx/Random.h"

namespace sfx {

// The increment must be odd for the full period.
Random::Random(std::uint64_t seed) : m_Increment((seed << 1u) | 1u) {
    NextU32();
    m_State += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Unit() {
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(NextU32() >> 8u) * (1.0f / 16777216.0f);
}

float Random::Bipolar() {
    return Unit() * 2.0f - 1.0f;
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Unit();
}

}  // namespace sfx
