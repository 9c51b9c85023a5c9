/*
 * Builds a weapon's record from its table row and, from that, the records of its damage triggers.
 * The values are copied once during construction, so the row is not needed afterwards. Each
 * GetDamageData call makes a separate record from the copied values.
 */
#include "enemy/WeaponData.h"

#include "enemy/DRWeapon.h"
#include "entity/EntityExtension.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"

namespace tervane {

namespace {
// Null when the table component, the weapon table or the row is absent; the constructor then keeps
// the member defaults.
const DRWeapon* FindRow(int32_t typeId) {
    auto* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRWeapon>() : nullptr;
    return table ? table->GetDataRow(typeId) : nullptr;
}
}  // namespace

WeaponData::WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp)
    : WeaponData(entityId, typeId, ownerId, ownerCamp, FindRow(typeId)) {}

WeaponData::WeaponData(int32_t entityId, int32_t typeId, int32_t ownerId, CampType ownerCamp,
                       const DRWeapon* row)
    : AccessoryObjectData(entityId, typeId, ownerId, ownerCamp) {
    if (row != nullptr) {
        CopyRow(*row);
    }
}

void WeaponData::CopyRow(const DRWeapon& row) {
    m_RepelStrength = row.RepelStrength();
    m_AttackInterval = row.AttackInterval();
    m_DamageRangeIndex = row.DamageRangeIndex();
    m_AccessoryPointName = row.AccessoryPointName();
    m_TrickCount = row.TrickCount();
    m_AttackSoundIndex = row.AttackSoundIndex();
    m_AttackEffectIndex = row.AttackEffectIndex();
}

std::shared_ptr<AccessoryDamageData> WeaponData::GetDamageData() const {
    auto chunk = std::make_unique<tervane::DamageDataChunk>();
    chunk->SetDurationSeconds(DamageDurationSeconds);
    chunk->SetRepelStrength(m_RepelStrength);
    auto* entities = GameEntry::Entity();
    // Without an entity component the serial id is 0 and the record is still built.
    const int32_t serialId = entities ? EntityExtension::GenerateSerialId(*entities) : 0;
    // Id() is passed as the owner because the trigger hangs on the weapon, not on its carrier; the
    // camp is still the carrier's.
    return std::make_shared<AccessoryDamageData>(serialId, m_DamageRangeIndex, Id(), OwnerCamp(),
                                                 std::move(chunk),
                                                 std::string(Constant::AccessoryPoint::DamageTrigger));
}

}  // namespace tervane
