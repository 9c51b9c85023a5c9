#pragma once

#include "engine/render/ParticleSystemSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <random>
#include <vector>

namespace engine {

/// One live particle. Position and velocity are in world space for a world-space system, else in the
/// emitter's local space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       ///< seconds since birth
    float lifetime = 1.0f;  ///< seconds it lives, > 0
    float size = 1.0f;      ///< size at birth, before the size-over-lifetime multiplier
};

/// A CPU particle emitter drawn as camera-facing billboards: dust under the dash, effect bursts. It is
/// simulated by whoever drives the frame (Renderer::UpdateParticles, on game time) and drawn by the
/// renderer with the transparent objects while active-and-enabled and on a layer the camera sees.
class ParticleSystem final : public Behaviour {
public:
    explicit ParticleSystem(const ParticleSystemSettings& settings = {});

    /// Takes every setting, the enabled flag included, and restarts the random sequence.
    void Apply(const ParticleSystemSettings& settings);
    const ParticleSystemSettings& GetSettings() const { return m_Settings; }

    /// Starts (or resumes) emitting from the current point of the loop.
    void Play();

    /// Stops emitting and rewinds the loop; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);

    /// Removes every live particle.
    void Clear();

    /// Emits `count` particles at once (up to the limit), playing or not.
    void Emit(int count);

    /// Advances by `deltaSeconds`: ages and moves the live particles, removes the dead, then emits what
    /// the rate and the bursts due in this step call for. A step longer than a few loops emits at most
    /// three loops' worth. Zero or negative steps do nothing.
    void Simulate(float deltaSeconds);

    bool IsPlaying() const { return m_Playing; }
    /// Playing, or still has live particles.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }

    /// Seconds into the current loop.
    float GetTime() const { return m_Time; }

    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& GetParticles() const { return m_Particles; }

    /// The particle's colour and size (world units across) at its age.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

protected:
    void OnEnable() override;

private:
    float Random(float min, float max);
    void EmitOne();

    ParticleSystemSettings m_Settings;
    std::vector<Particle> m_Particles;
    std::mt19937 m_Random;
    float m_Time = 0.0f;
    float m_EmissionDebt = 0.0f;  // fraction of a particle the rate owes from earlier steps
    bool m_Playing = false;
};

}  // namespace engine
