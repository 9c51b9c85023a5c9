/*
 * Builds a mounted leader in two stages: OnShow creates the animation drivers and requests the
 * horse model, and OnAttached binds a driver to its model when that arrives. Play then starts the
 * run clips and the behaviour tree.
 */
#include "enemy/EnemyHorseman.h"

#include "enemy/EnemyModelKind.h"
#include "enemy/IEnemyAnimancer.h"
#include "engine/scene/GameObject.h"

namespace tervane {

void EnemyHorseman::OnShow(const framework::UserData& userData) {
    Enemy::OnShow(userData);
    if (!data) {
        return;
    }
    // Both drivers must exist before the model is requested, because OnAttached skips a model
    // whose driver is null.
    CreateCharacterAnimancer();
    CreateHorseAnimancer();
    ShowHorseModel(HorseModelTypeId, RiderModelTypeId);
}

void EnemyHorseman::OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                               const framework::UserData& userData) {
    Enemy::OnAttached(child, parentTransform, userData);
    if (!data) {
        return;
    }
    // The type id picks the driver: rider model 10102 counts as a character, horse model 10202 as
    // a horse.
    if (EnemyModelKind::IsCharacterModel(child) && data->CharacterAnimancer()) {
        data->CharacterAnimancer()->Init(*child->GetGameObject());
        data->CharacterAnimancer()->PlayIdle();
    }
    if (EnemyModelKind::IsHorseModel(child) && data->HorseAnimancer()) {
        data->HorseAnimancer()->Init(*child->GetGameObject());
        data->HorseAnimancer()->PlayIdle();
    }
}

void EnemyHorseman::Run() {
    Enemy::Run();
    if (data && data->HorseAnimancer()) {
        data->HorseAnimancer()->PlayRun();
    }
    if (data && data->CharacterAnimancer()) {
        data->CharacterAnimancer()->PlayRun();
    }
}

void EnemyHorseman::Play() {
    Run();
    PlayBehaviorTreeAgainstPlayer();
}

void EnemyHorseman::OnStruck() {
    if (data->HorseAnimancer()) {
        data->HorseAnimancer()->PlayDeathOnGround();
    }
}

}  // namespace tervane
