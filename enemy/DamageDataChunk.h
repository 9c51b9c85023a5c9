#pragma once

#include <glm/vec3.hpp>

namespace tervane {

/// The parameters one damage entity carries; set when it is created, never accumulated.
class DamageDataChunk {
public:
    /// Local scale given to the damage entity on show.
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& value) { m_LocalScale = value; }
    /// Lifetime in seconds of game time; the entity hides once its age exceeds it.
    float DurationSeconds() const { return m_DurationSeconds; }
    void SetDurationSeconds(float value) { m_DurationSeconds = value; }
    float RepelStrength() const { return m_RepelStrength; }
    void SetRepelStrength(float value) { m_RepelStrength = value; }
    float CombatDamage() const { return m_CombatDamage; }
    void SetCombatDamage(float value) { m_CombatDamage = value; }
    float GravityDamage() const { return m_GravityDamage; }
    void SetGravityDamage(float value) { m_GravityDamage = value; }
    float ExplosionDamage() const { return m_ExplosionDamage; }
    void SetExplosionDamage(float value) { m_ExplosionDamage = value; }

private:
    glm::vec3 m_LocalScale{1.0f};
    float m_DurationSeconds = 0.5f;
    float m_RepelStrength = 0.0f;
    float m_CombatDamage = 0.0f;
    float m_GravityDamage = 0.0f;
    float m_ExplosionDamage = 0.0f;
};

}  // namespace tervane
