#include "engine/random/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr int ValueBits = 24;  // a float's mantissa: every step below is exact
constexpr float ValueSteps = static_cast<float>((1u << ValueBits) - 1u);
}  // namespace

Random::Random(std::uint64_t seed) : m_Engine(seed) {}

void Random::Seed(std::uint64_t seed) {
    m_Engine.seed(seed);
}

float Random::Value() {
    const auto bits = static_cast<std::uint32_t>(m_Engine() >> (64 - ValueBits));
    return static_cast<float>(bits) / ValueSteps;
}

float Random::Range(float min, float max) {
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    const float v = Value();
    // Written so that v = 0 and v = 1 give the ends exactly; rounding in between may cross an
    // end by one unit, hence the clamp.
    return std::clamp(lo * (1.0f - v) + hi * v, lo, hi);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
    // Drawing below the largest multiple of `span` keeps every result equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = m_Engine();
    while (draw >= limit) {
        draw = m_Engine();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        // One draw per statement: the order of arguments in a call is unspecified.
        const float x = Signed();
        const float y = Signed();
        const glm::vec2 point(x, y);
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const glm::vec3 point(x, y, z);
        const float lengthSquared = glm::dot(point, point);
        // Points near the centre have no reliable direction.
        if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) {
            return point / std::sqrt(lengthSquared);
        }
    }
}

float Random::Signed() {
    return Value() * 2.0f - 1.0f;
}

}  // namespace engine
