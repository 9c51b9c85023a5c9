/*
 * Simulates particles on the CPU: each step ages and moves the living ones, then emits new ones
 * along a looping timeline. Emission comes from timed bursts and from a steady rate whose
 * fractions are carried between steps. Playing governs emission only, so particles already alive
 * go on moving and dying after a stop. Positions are in world or object space depending on the
 * settings, and gravity follows the same choice.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Transform.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Gravity = 9.81f;
constexpr int MaxLoopsPerStep = 3;

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystemSettings& settings) {
    Apply(settings);
}

void ParticleSystem::Apply(const ParticleSystemSettings& settings) {
    m_Settings = settings;
    // Simulate advances by what is left of the loop, so a zero duration would never use up the
    // step.
    m_Settings.duration = std::max(m_Settings.duration, 0.001f);
    m_Settings.maxParticles = std::clamp(m_Settings.maxParticles, 0, 10000);
    // Reseeding makes the same settings and the same calls give the same particles.
    m_Random.seed(m_Settings.seed);
    SetEnabled(settings.enabled);
}

void ParticleSystem::OnEnable() {
    // Without playOnAwake, enabling keeps the old particles, time and playing state.
    if (m_Settings.playOnAwake) {
        Clear();
        m_Time = 0.0f;
        m_EmissionDebt = 0.0f;
        Play();
    }
}

void ParticleSystem::Play() {
    m_Playing = true;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    m_Time = 0.0f;
    m_EmissionDebt = 0.0f;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

float ParticleSystem::Random(float min, float max) {
    // An empty or reversed range gives `min` and draws no random number.
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(m_Random);
}

void ParticleSystem::Emit(int count) {
    // Once the system is full, the rest of the count is dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_Settings.maxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // A direction uniform over the spherical cap of the cone around +Z, and a point on the disc.
    const float maxAngle = glm::radians(std::clamp(m_Settings.shapeAngle, 0.0f, 180.0f));
    // Equal steps of the cosine cover equal areas of the sphere; a uniform angle would crowd
    // directions around the axis. At 90 degrees the cosine is drawn from 0..1, a half sphere.
    const float cosTheta = Random(std::cos(maxAngle), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random(0.0f, glm::two_pi<float>());
    glm::vec3 direction(std::cos(phi) * sinTheta, std::sin(phi) * sinTheta, cosTheta);
    // The square root spreads points evenly, as a disc's area grows with the radius squared.
    const float radius = m_Settings.shapeRadius * std::sqrt(Random(0.0f, 1.0f));
    const float discAngle = Random(0.0f, glm::two_pi<float>());
    glm::vec3 offset(std::cos(discAngle) * radius, std::sin(discAngle) * radius, 0.0f);

    Particle particle;
    // The floor keeps the divisions by lifetime in ColorOf and SizeOf valid.
    particle.lifetime = std::max(Random(m_Settings.startLifetime.x, m_Settings.startLifetime.y), 1e-3f);
    particle.size = Random(m_Settings.startSize.x, m_Settings.startSize.y);
    const float speed = Random(m_Settings.startSpeed.x, m_Settings.startSpeed.y);
    const Transform* transform = GetTransform();
    if (m_Settings.worldSpace && transform) {
        particle.position = transform->TransformPoint(offset);
        particle.velocity = transform->TransformDirection(direction) * speed;
    } else {
        particle.position = offset;
        particle.velocity = direction * speed;
    }
    m_Particles.push_back(particle);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(deltaSeconds > 0.0f)) {
        return;
    }
    // 1. Age, remove the dead (order does not matter: the renderer sorts), move the rest.
    glm::vec3 gravity(0.0f, -Gravity * m_Settings.gravityModifier, 0.0f);
    const Transform* transform = GetTransform();
    if (!m_Settings.worldSpace && transform) {
        // Local particles move in the object's axes, so world down is turned into them; otherwise
        // they would fall sideways under a tilted object.
        gravity = transform->InverseTransformDirection(gravity);
    }
    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& particle = m_Particles[i];
        particle.age += deltaSeconds;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap and `i` stays put, so that it is aged in this step
            // as well.
            particle = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        particle.velocity += gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
        ++i;
    }

    // 2. Emit through the step a loop at a time, so bursts fire once per loop they fall in.
    float remaining = deltaSeconds;
    int loops = 0;
    while (m_Playing && remaining > 0.0f) {
        const float left = m_Settings.duration - m_Time;
        const float step = std::min(remaining, left);
        // Uses the exact duration when the loop ends, so rounding cannot leave the time just short
        // of it.
        const float end = step == left ? m_Settings.duration : m_Time + step;
        for (const ParticleBurst& burst : m_Settings.bursts) {
            // Half-open, so a burst on the border of two steps fires once, in the later one. A
            // burst at the duration or beyond never fires.
            if (burst.time >= m_Time && burst.time < end) {
                Emit(burst.count);
            }
        }
        // At 10 per second, a 0.25 s step owes 2.5: 2 are emitted and 0.5 is kept, so the next
        // such step emits 3.
        m_EmissionDebt += m_Settings.emissionRate * step;
        const float whole = std::floor(m_EmissionDebt);
        m_EmissionDebt -= whole;
        Emit(static_cast<int>(whole));
        m_Time = end;
        remaining -= step;
        if (m_Time >= m_Settings.duration) {
            m_Time = 0.0f;
            if (!m_Settings.looping) {
                // Ends the loop above, leaving the rest of the step without emission.
                m_Playing = false;
            } else if (++loops >= MaxLoopsPerStep) {
                break;
            }
        }
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return glm::mix(m_Settings.startColor, m_Settings.endColor, t);
}

// Scales the size drawn at birth: at half its life, a particle of size 2 with factors 1 and 0
// measures 1.
float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * glm::mix(m_Settings.sizeOverLifetime.x, m_Settings.sizeOverLifetime.y, t);
}

}  // namespace engine
