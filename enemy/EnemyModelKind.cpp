/*
 * Tells character models from horse models by the range their type id falls in, both ends
 * included.
 */
#include "enemy/EnemyModelKind.h"

#include "entity/Entity.h"

namespace tervane {

namespace {
bool TypeIdIn(const framework::EntityLogic* child, int32_t first, int32_t last) {
    // A null child, one that is not an Entity, or one without a record matches no range.
    const auto* entity = dynamic_cast<const Entity*>(child);
    const EntityData* record = entity ? entity->GetEntityData() : nullptr;
    return record != nullptr && record->TypeId() >= first && record->TypeId() <= last;
}
}  // namespace

bool EnemyModelKind::IsCharacterModel(const framework::EntityLogic* child) {
    return TypeIdIn(child, 10100, 10199);
}

bool EnemyModelKind::IsHorseModel(const framework::EntityLogic* child) {
    return TypeIdIn(child, 10200, 10299);
}

}  // namespace tervane
