#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the weapon table: a weapon type's tuning.
class DRWeapon final : public framework::DataRow<DRWeapon> {
public:
    float RepelStrength() const { return m_RepelStrength; }
    /// Seconds between attacks.
    float AttackInterval() const { return m_AttackInterval; }
    /// Type id of the damage-trigger entity the weapon uses.
    int DamageRangeIndex() const { return m_DamageRangeIndex; }
    bool IsMultiple() const { return m_IsMultiple; }
    /// Name of the carrier's descendant at which the weapon hangs.
    const std::string& AccessoryPointName() const { return m_AccessoryPointName; }
    int TrickCount() const { return m_TrickCount; }
    int AttackSoundIndex() const { return m_AttackSoundIndex; }
    int AttackEffectIndex() const { return m_AttackEffectIndex; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_RepelStrength = reader.ReadFloat("RepelStrength");
        m_AttackInterval = reader.ReadFloat("AttackInterval");
        m_DamageRangeIndex = reader.ReadInt("DamageRangeIndex");
        m_IsMultiple = reader.ReadBool("IsMultiple");
        m_AccessoryPointName = reader.ReadString("AccessoryPointName");
        m_TrickCount = reader.ReadInt("TrickCount");
        m_AttackSoundIndex = reader.ReadInt("AttackSoundIndex");
        m_AttackEffectIndex = reader.ReadInt("AttackEffectIndex");
        return reader.Finish();
    }

private:
    float m_RepelStrength = 0.0f;
    float m_AttackInterval = 0.0f;
    int m_DamageRangeIndex = 0;
    bool m_IsMultiple = false;
    std::string m_AccessoryPointName;
    int m_TrickCount = 0;
    int m_AttackSoundIndex = 0;
    int m_AttackEffectIndex = 0;
};

}  // namespace tervane
