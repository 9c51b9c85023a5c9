#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A number of particles emitted at once at a time within each loop of the system.
struct ParticleBurst {
    float time = 0.0f;  ///< seconds from the start of the loop, 0 <= time < duration
    int count = 10;
};

/// A ParticleSystem as an asset describes it. Ranges are [min, max]; each particle draws its value
/// uniformly from the range when it is born.
struct ParticleSystemSettings {
    float duration = 5.0f;  ///< seconds per loop, > 0
    bool looping = true;
    bool playOnAwake = true;  ///< start (afresh) whenever the system becomes active-and-enabled

    glm::vec2 startLifetime{1.0f, 1.0f};  ///< seconds
    glm::vec2 startSpeed{2.0f, 2.0f};     ///< world units per second
    glm::vec2 startSize{0.5f, 0.5f};      ///< world units across
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< colour at the end of life; by default it fades out
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};      ///< size multiplier at birth and at death
    float gravityModifier = 0.0f;                ///< 1 = 9.81 units/s^2 downwards

    float emissionRate = 10.0f;  ///< particles per second while playing
    std::vector<ParticleBurst> bursts;

    float shapeAngle = 25.0f;  ///< degrees: particles leave within this cone around the local +Z
    float shapeRadius = 0.0f;  ///< born on a disc of this radius across the local +Z

    int maxParticles = 200;  ///< emission stops while this many live
    bool worldSpace = true;  ///< particles stay where they were born when the emitter moves
    bool additive = false;   ///< add light instead of blending (sparks, glows)
    std::string texture;     ///< a registered texture; empty draws soft round dots
    std::uint32_t seed = 1;  ///< random sequence, so that a system behaves the same every run
    bool enabled = true;
};

/// Reads the settings; `out` is changed only on success. The message in `error` names the bad field.
bool FromJson(const nlohmann::json& json, ParticleSystemSettings& out, std::string& error);

}  // namespace engine
