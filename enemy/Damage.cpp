/*
 * Runs the life of a damage volume: OnShow takes the record, applies its scale and restarts the
 * age, while OnUpdate adds game time and hides the entity once it has expired. The queries read
 * the same record and answer Unknown, null or false while there is none.
 */
#include "enemy/Damage.h"

#include "engine/scene/Transform.h"

namespace tervane {

CampType Damage::GetOwnerCamp() const {
    return m_DamageData ? m_DamageData->OwnerCamp() : CampType::Unknown;
}

tervane::DamageDataChunk* Damage::GetDamageDataChunk() const {
    return m_DamageData ? &m_DamageData->DamageDataChunk() : nullptr;
}

bool Damage::IsRepelStrength() const {
    return m_DamageData && m_DamageData->DamageDataChunk().RepelStrength() > 0.0f;
}

bool Damage::IsCombatDamage() const {
    return m_DamageData && m_DamageData->DamageDataChunk().CombatDamage() > 0.0f;
}

bool Damage::IsGravityDamage() const {
    return m_DamageData && m_DamageData->DamageDataChunk().GravityDamage() > 0.0f;
}

bool Damage::IsExplosionDamage() const {
    return m_DamageData && m_DamageData->DamageDataChunk().ExplosionDamage() > 0.0f;
}

// With a duration of 0.5, an age of exactly 0.5 is still live and 0.6 is expired.
bool Damage::IsExpired() const {
    return m_DamageData && m_ElapseSeconds > m_DamageData->DamageDataChunk().DurationSeconds();
}

void Damage::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_DamageData = RecordAs<DamageData>(userData);
    if (!m_DamageData) {
        return;
    }
    GetTransform()->SetLocalScale(m_DamageData->DamageDataChunk().LocalScale());
    // The age must restart here, or a volume shown again would expire by the time of its previous
    // show.
    m_ElapseSeconds = 0.0f;
}

void Damage::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (!m_DamageData) {
        return;
    }
    m_ElapseSeconds += elapsedSeconds;
    if (IsExpired()) {
        HideSelf();
    }
}

}  // namespace tervane
