#pragma once

#include "entity/EntityData.h"
#include "framework/entity/EntityLogicType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace framework {
class EntityComponent;
}

namespace tervane {

class Entity;
class PlayerData;
class EnemyCampData;
class DisplayObjectData;
class DecorationsData;
class EffectData;
class BulletinBoardData;
class EnemyData;
class WeaponData;
class DamageData;
class AccessoryDamageData;
class ArrowData;
class AccessoryEffectData;
class AccessoryDecorationsData;
class AccessoryTextData;
class CharacterModelData;
class HorseModelData;
class CameraPointData;

/// The one way the game creates, finds, attaches and removes entities. It hands out the serial
/// ids (-1, -2, -3, ... never reset during a run), resolves a record's type id to its asset through
/// the entity table, and shows each kind with its logic class, entity group and load priority.
class EntityExtension {
public:
    /// The next serial id: -1 first, then -2, -3 and so on.
    static int32_t GenerateSerialId(framework::EntityComponent& entityComponent);

    /// The generic show: nothing happens for a null record or a type id without an entity-table row.
    static void ShowEntity(framework::EntityComponent& entityComponent,
                           const framework::EntityLogicType& logicType, const std::string& entityGroup,
                           int priority, std::shared_ptr<EntityData> data);
    template <class TLogic>
    static void ShowEntity(framework::EntityComponent& entityComponent, const std::string& entityGroup,
                           int priority, std::shared_ptr<EntityData> data) {
        ShowEntity(entityComponent, framework::EntityLogicType::Of<TLogic>(), entityGroup, priority,
                   std::move(data));
    }
    static void HideEntity(framework::EntityComponent& entityComponent, Entity* entity);
    /// Attaches a shown entity under the entity `ownerId`, at the child found by the path below the
    /// owner (the owner's root when the path is empty or does not resolve).
    static void AttachEntity(framework::EntityComponent& entityComponent, Entity* entity, int32_t ownerId,
                             const std::string& parentTransformPath, framework::UserData userData);
    /// The logic of the shown entity with that id, or null.
    static Entity* GetGameEntity(framework::EntityComponent& entityComponent, int32_t entityId);

    static void ShowPlayer(framework::EntityComponent& entityComponent, std::shared_ptr<PlayerData> data);
    static void ShowEnemyCamp(framework::EntityComponent& entityComponent,
                              std::shared_ptr<EnemyCampData> data);
    /// A camp's leader (group "Character", priority 30).
    static void ShowEnemyHorseman(framework::EntityComponent& entityComponent,
                                  std::shared_ptr<EnemyData> data);
    /// A camp's foot soldier (group "Character", priority 30).
    static void ShowEnemyInfantry(framework::EntityComponent& entityComponent,
                                  std::shared_ptr<EnemyData> data);
    /// A weapon hung on its carrier (group "Weapon", priority 30).
    static void ShowWeapon(framework::EntityComponent& entityComponent, std::shared_ptr<WeaponData> data);
    /// A free-standing damage volume (group "Damage", priority 100).
    static void ShowDamage(framework::EntityComponent& entityComponent, std::shared_ptr<DamageData> data);
    /// A damage volume hung on its owner (group "Damage", priority 100).
    static void ShowAccessoryDamage(framework::EntityComponent& entityComponent,
                                    std::shared_ptr<AccessoryDamageData> data);
    /// The aiming arrow hung on its owner (group "Misc", priority 30).
    static void ShowArrow(framework::EntityComponent& entityComponent, std::shared_ptr<ArrowData> data);
    /// A timed effect hung on its owner (group "Effect", priority 10).
    static void ShowAccessoryEffect(framework::EntityComponent& entityComponent,
                                    std::shared_ptr<AccessoryEffectData> data);
    /// A decoration hung on its owner (group "Misc", priority 30).
    static void ShowAccessoryDecorations(framework::EntityComponent& entityComponent,
                                         std::shared_ptr<AccessoryDecorationsData> data);
    /// A floating text hung on its owner (group "Text", priority 30).
    static void ShowAccessoryText(framework::EntityComponent& entityComponent,
                                  std::shared_ptr<AccessoryTextData> data);

    // The small visual kinds.
    static void ShowDisplayObject(framework::EntityComponent& entityComponent,
                                  std::shared_ptr<DisplayObjectData> data);
    static void ShowDecorations(framework::EntityComponent& entityComponent,
                                std::shared_ptr<DecorationsData> data);
    static void ShowEffect(framework::EntityComponent& entityComponent, std::shared_ptr<EffectData> data);
    /// A `NameBulletinBoardData` record shows a `NameBulletinBoard`, any other a `BulletinBoard`.
    static void ShowBulletinBoard(framework::EntityComponent& entityComponent,
                                  std::shared_ptr<BulletinBoardData> data);
    /// A rider or soldier model, group "Character", priority 30.
    static void ShowCharacterModel(framework::EntityComponent& entityComponent,
                                   std::shared_ptr<CharacterModelData> data);
    /// A horse model (which brings its rider), group "Character", priority 30.
    static void ShowHorseModel(framework::EntityComponent& entityComponent,
                               std::shared_ptr<HorseModelData> data);
    /// The player's camera point, group "Misc", priority 30.
    static void ShowCameraPoint(framework::EntityComponent& entityComponent,
                                std::shared_ptr<CameraPointData> data);

private:
    friend class GameEntry;
    /// Back to 0 when a run ends (tests start many runs in one process).
    static void ResetSerialId() { s_SerialId = 0; }
    static inline int32_t s_SerialId = 0;
};

}  // namespace tervane
