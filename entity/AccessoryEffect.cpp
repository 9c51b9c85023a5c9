/*
 * Runs a timed effect: showing it stores the record, requests attachment and restarts the clock,
 * and updates add game time until it hides itself.
 */
#include "entity/AccessoryEffect.h"

#include "entity/AccessoryAttach.h"

namespace tervane {

// Reaching the keep time exactly counts as expired, so a keep time of 0 ends at the first update.
// Without a record it is never expired.
bool AccessoryEffect::IsExpired() const {
    return m_AccessoryEffectData && !m_AccessoryEffectData->IsEternalLife() &&
           m_ElapseSeconds >= m_AccessoryEffectData->KeepTime();
}

void AccessoryEffect::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_AccessoryEffectData = RecordAs<AccessoryEffectData>(userData);
    if (!m_AccessoryEffectData) {
        return;
    }
    m_AttachPoint = m_AccessoryEffectData->AttachPoint();
    AccessoryAttach::Attach(*this, m_AccessoryEffectData->OwnerId(), m_AttachPoint);
    // Otherwise a repeated show would start with the time left from the one before.
    m_ElapseSeconds = 0.0f;
}

void AccessoryEffect::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                                 const framework::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    AccessoryAttach::SitOnPoint(GetTransform());
}

void AccessoryEffect::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    // An eternal effect's clock stays at 0.
    if (!m_AccessoryEffectData || m_AccessoryEffectData->IsEternalLife()) {
        return;
    }
    m_ElapseSeconds += elapsedSeconds;
    if (IsExpired()) {
        HideSelf();
    }
}

}  // namespace tervane
