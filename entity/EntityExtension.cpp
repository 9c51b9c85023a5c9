/*
 * Connects typed game records to the entity manager. The general ShowEntity takes the type id from
 * the record, finds the asset name in the entity table and hands the record over as shared user
 * data, which the shown entity reads back in OnShow. The typed functions below choose the logic
 * class, group and priority for each kind of record, so callers need not know them. Hiding,
 * attaching and lookup are thin steps over the same manager, and new ids come from one shared
 * counter.
 */
#include "entity/EntityExtension.h"

#include "enemy/AccessoryDamage.h"
#include "enemy/AccessoryDamageData.h"
#include "enemy/Arrow.h"
#include "enemy/ArrowData.h"
#include "enemy/Damage.h"
#include "enemy/DamageData.h"
#include "enemy/EnemyCamp.h"
#include "enemy/EnemyData.h"
#include "enemy/EnemyHorseman.h"
#include "enemy/EnemyInfantry.h"
#include "enemy/Weapon.h"
#include "enemy/WeaponData.h"
#include "entity/AccessoryDecorations.h"
#include "entity/AccessoryDecorationsData.h"
#include "entity/AccessoryEffect.h"
#include "entity/AccessoryEffectData.h"
#include "entity/AccessoryText.h"
#include "entity/AccessoryTextData.h"
#include "entity/AssetUtility.h"
#include "entity/CharacterModel.h"
#include "entity/DREntity.h"
#include "entity/Entity.h"
#include "entity/VisualEntities.h"
#include "entity/HorseModel.h"
#include "flow/GameEntry.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "player/CameraPoint.h"
#include "player/Player.h"

#include <spdlog/spdlog.h>

namespace tervane {

// Counts down and returns the new value, so successive calls give different ids: after -5 comes
// -6. The component argument is not used; the counter is shared by all callers.
int32_t EntityExtension::GenerateSerialId(framework::EntityComponent&) {
    return --s_SerialId;
}

// Checks everything before the manager is called: a null record or a type id without a table row
// logs a warning and shows nothing. Callers get no result, so they learn of success through the
// entity events, as DisplayComponent does.
void EntityExtension::ShowEntity(framework::EntityComponent& entityComponent,
                                 const framework::EntityLogicType& logicType, const std::string& entityGroup,
                                 int priority, std::shared_ptr<EntityData> data) {
    if (!data) {
        spdlog::warn("ShowEntity without a data record");
        return;
    }
    const auto* table = GameEntry::DataTable()->GetDataTable<DREntity>();
    // A table that is not there is treated like a missing row, so both end in the warning below.
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (row == nullptr) {
        spdlog::warn("Can not show entity {}: the entity table has no row {}", data->Id(), data->TypeId());
        return;
    }
    // Read before the call because the record is moved in the same argument list, where the order
    // of evaluation is not fixed.
    const int32_t entityId = data->Id();
    entityComponent.ShowEntity(entityId, logicType, AssetUtility::GetEntityAsset(row->AssetName()),
                               entityGroup, priority, framework::UserData::Shared(std::move(data)));
}

// Passes the entity on unchecked, so callers test first: Entity::HideSelf asks whether the manager
// still has the id, and DisplayComponent tests its handle for null.
void EntityExtension::HideEntity(framework::EntityComponent& entityComponent, Entity* entity) {
    entityComponent.HideEntity(entity);
}

// Both sides are named by entity id, and the path leads from the owner's transform to the parent
// transform. CharacterModelAttach builds that path with FindChildPath.
void EntityExtension::AttachEntity(framework::EntityComponent& entityComponent, Entity* entity,
                                   int32_t ownerId, const std::string& parentTransformPath,
                                   framework::UserData userData) {
    entityComponent.AttachEntity(entity->Id(), ownerId, parentTransformPath, std::move(userData));
}

Entity* EntityExtension::GetGameEntity(framework::EntityComponent& entityComponent, int32_t entityId) {
    // The cast gives null for an entity whose logic does not derive from the game's Entity, so
    // callers must test the result.
    return dynamic_cast<Entity*>(entityComponent.GetEntity(entityId));
}

// The player shares the "Character" group with enemies and models but is requested at priority 90,
// where they use 30.
void EntityExtension::ShowPlayer(framework::EntityComponent& entityComponent,
                                 std::shared_ptr<PlayerData> data) {
    ShowEntity<Player>(entityComponent, "Character", 90, std::move(data));
}

void EntityExtension::ShowEnemyCamp(framework::EntityComponent& entityComponent,
                                    std::shared_ptr<EnemyCampData> data) {
    ShowEntity<EnemyCamp>(entityComponent, "Misc", 30, std::move(data));
}

// DisplayComponent accepts only success events whose logic type is exactly DisplayObject, so
// another class here would leave its handle unset.
void EntityExtension::ShowDisplayObject(framework::EntityComponent& entityComponent,
                                        std::shared_ptr<DisplayObjectData> data) {
    ShowEntity<DisplayObject>(entityComponent, "DisplayObject", 80, std::move(data));
}

void EntityExtension::ShowDecorations(framework::EntityComponent& entityComponent,
                                      std::shared_ptr<DecorationsData> data) {
    ShowEntity<Decorations>(entityComponent, "Misc", 30, std::move(data));
}

void EntityExtension::ShowEffect(framework::EntityComponent& entityComponent,
                                 std::shared_ptr<EffectData> data) {
    ShowEntity<Effect>(entityComponent, "Effect", 10, std::move(data));
}

// The logic class follows the record's runtime type: a NameBulletinBoardData gets
// NameBulletinBoard, and another record, or null, takes the plain branch. Group and priority are
// the same for both.
void EntityExtension::ShowBulletinBoard(framework::EntityComponent& entityComponent,
                                        std::shared_ptr<BulletinBoardData> data) {
    // The cast is only a test; its temporary result is dropped and the original pointer is moved
    // on.
    if (std::dynamic_pointer_cast<NameBulletinBoardData>(data)) {
        ShowEntity<NameBulletinBoard>(entityComponent, "BulletinBoard", 30, std::move(data));
    } else {
        ShowEntity<BulletinBoard>(entityComponent, "BulletinBoard", 30, std::move(data));
    }
}

// Horsemen and infantry take the same EnemyData type, so the function called, not the record,
// decides which class is shown.
void EntityExtension::ShowEnemyHorseman(framework::EntityComponent& entityComponent,
                                        std::shared_ptr<EnemyData> data) {
    ShowEntity<EnemyHorseman>(entityComponent, "Character", 30, std::move(data));
}

void EntityExtension::ShowEnemyInfantry(framework::EntityComponent& entityComponent,
                                        std::shared_ptr<EnemyData> data) {
    ShowEntity<EnemyInfantry>(entityComponent, "Character", 30, std::move(data));
}

void EntityExtension::ShowWeapon(framework::EntityComponent& entityComponent,
                                 std::shared_ptr<WeaponData> data) {
    ShowEntity<Weapon>(entityComponent, "Weapon", 30, std::move(data));
}

// Damage entities are requested at priority 100, the highest value among these functions; the
// accessory form uses the same group and value.
void EntityExtension::ShowDamage(framework::EntityComponent& entityComponent,
                                 std::shared_ptr<DamageData> data) {
    ShowEntity<Damage>(entityComponent, "Damage", 100, std::move(data));
}

void EntityExtension::ShowAccessoryDamage(framework::EntityComponent& entityComponent,
                                          std::shared_ptr<AccessoryDamageData> data) {
    ShowEntity<AccessoryDamage>(entityComponent, "Damage", 100, std::move(data));
}

void EntityExtension::ShowArrow(framework::EntityComponent& entityComponent,
                                std::shared_ptr<ArrowData> data) {
    ShowEntity<Arrow>(entityComponent, "Misc", 30, std::move(data));
}

// Uses the group and priority of ShowEffect, so hung and free effects are handled alike by the
// manager and differ only in logic class and record.
void EntityExtension::ShowAccessoryEffect(framework::EntityComponent& entityComponent,
                                          std::shared_ptr<AccessoryEffectData> data) {
    ShowEntity<AccessoryEffect>(entityComponent, "Effect", 10, std::move(data));
}

void EntityExtension::ShowAccessoryDecorations(framework::EntityComponent& entityComponent,
                                               std::shared_ptr<AccessoryDecorationsData> data) {
    ShowEntity<AccessoryDecorations>(entityComponent, "Misc", 30, std::move(data));
}

// The record's owner should already be shown, because AccessoryText asks for its attach as soon as
// it is shown.
void EntityExtension::ShowAccessoryText(framework::EntityComponent& entityComponent,
                                        std::shared_ptr<AccessoryTextData> data) {
    ShowEntity<AccessoryText>(entityComponent, "Text", 30, std::move(data));
}

// Show the body first: CharacterModel looks up its owner during its own show, and without one it
// stays unattached.
void EntityExtension::ShowCharacterModel(framework::EntityComponent& entityComponent,
                                         std::shared_ptr<CharacterModelData> data) {
    ShowEntity<CharacterModel>(entityComponent, "Character", 30, std::move(data));
}

void EntityExtension::ShowHorseModel(framework::EntityComponent& entityComponent,
                                     std::shared_ptr<HorseModelData> data) {
    ShowEntity<HorseModel>(entityComponent, "Character", 30, std::move(data));
}

// A camera point is an ordinary entity of the "Misc" group, so its type id also needs a row in the
// entity table.
void EntityExtension::ShowCameraPoint(framework::EntityComponent& entityComponent,
                                      std::shared_ptr<CameraPointData> data) {
    ShowEntity<CameraPoint>(entityComponent, "Misc", 30, std::move(data));
}

}  // namespace tervane
