#pragma once

#include "enemy/AccessoryDamageData.h"
#include "entity/AccessoryObjectData.h"

#include <memory>
#include <string>

namespace tervane {

class DRWeapon;

/// A weapon's record: its tuning copied from the weapon table row of its type id (zeros, an empty
/// point name and one trick when the table has no such row).
class WeaponData : public AccessoryObjectData {
public:
    /// Seconds a weapon's damage trigger lives.
    static constexpr float DamageDurationSeconds = 5.0f;

    /// Reads the row from the game's loaded weapon table.
    WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp);
    /// Takes the tuning from `row` (null: the defaults).
    WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp, const DRWeapon* row);

    float RepelStrength() const { return m_RepelStrength; }
    float AttackInterval() const { return m_AttackInterval; }
    int DamageRangeIndex() const { return m_DamageRangeIndex; }
    const std::string& AccessoryPointName() const { return m_AccessoryPointName; }
    int TrickCount() const { return m_TrickCount; }
    int AttackSoundIndex() const { return m_AttackSoundIndex; }
    int AttackEffectIndex() const { return m_AttackEffectIndex; }

    /// A new record for the weapon's damage trigger: a fresh serial id, type DamageRangeIndex, owned
    /// by this weapon, hung at "DamageTriggerPoint", living 5 s with the weapon's repel strength.
    std::shared_ptr<AccessoryDamageData> GetDamageData() const;

private:
    void CopyRow(const DRWeapon& row);

    float m_RepelStrength = 0.0f;
    float m_AttackInterval = 0.0f;
    int m_DamageRangeIndex = 0;
    std::string m_AccessoryPointName;
    int m_TrickCount = 1;
    int m_AttackSoundIndex = 0;
    int m_AttackEffectIndex = 0;
};

}  // namespace tervane
