#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of uniform random numbers, seeded explicitly (the `--seed` option), so
/// that a run can be replayed. A seed gives the same numbers on every platform and standard
/// library: the generator is the standard's fixed 64-bit Mersenne Twister, and the mapping of its
/// output to numbers is our own (the standard distributions differ between libraries).
class Random {
public:
    explicit Random(std::uint64_t seed);

    /// Restarts the sequence of numbers for `seed`.
    void Seed(std::uint64_t seed);

    /// A number in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();
    /// A number in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    /// An integer in [min, maxExclusive); `min` when the range is empty.
    int Range(int min, int maxExclusive);
    /// A point inside or on the unit circle, uniform over its area.
    glm::vec2 InsideUnitCircle();
    /// A point on the unit sphere, uniform over its surface.
    glm::vec3 OnUnitSphere();

private:
    /// A number in [-1, 1] (for the rejection sampling of disc and ball).
    float Signed();

    std::mt19937_64 m_Engine;
};

}  // namespace engine
