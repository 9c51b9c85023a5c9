#pragma once

#include "enemy/CampType.h"
#include "enemy/DamageData.h"
#include "entity/Entity.h"

#include <memory>

namespace tervane {

/// A short-lived damage volume that belongs to an owner and a camp. It hides itself on the first
/// update after its age exceeds the chunk's duration (game time, so slow motion stretches it).
class Damage : public Entity {
public:
    DamageData* GetDamageData() const { return m_DamageData.get(); }
    /// The owner's camp; Unknown before the first show.
    CampType GetOwnerCamp() const;
    /// The chunk of the current show; null before the first show.
    tervane::DamageDataChunk* GetDamageDataChunk() const;
    /// Each is true when the chunk's amount is above 0.
    bool IsRepelStrength() const;
    bool IsCombatDamage() const;
    bool IsGravityDamage() const;
    bool IsExplosionDamage() const;
    /// Game seconds since the show.
    float GetElapseSeconds() const { return m_ElapseSeconds; }
    /// True once the age exceeds the chunk's duration (strictly); the entity then hides itself.
    bool IsExpired() const;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    std::shared_ptr<DamageData> m_DamageData;
    float m_ElapseSeconds = 0.0f;
};

}  // namespace tervane
