/*
 * Sets up a foot soldier and switches it between two ways of moving. ForceFollow ties it to a
 * queue point, and Play adds just the run feedback and clip; Free hands it over to its behaviour
 * tree.
 */
#include "enemy/EnemyInfantry.h"

#include "enemy/EnemyModelKind.h"
#include "enemy/IEnemyAnimancer.h"
#include "engine/scene/GameObject.h"

namespace tervane {

void EnemyInfantry::OnShow(const framework::UserData& userData) {
    Enemy::OnShow(userData);
    if (!data) {
        return;
    }
    isBelongGroup = true;
    CreateCharacterAnimancer();
    ShowCharacterModel(CharacterModelTypeId);
}

void EnemyInfantry::OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                               const framework::UserData& userData) {
    Enemy::OnAttached(child, parentTransform, userData);
    if (data && EnemyModelKind::IsCharacterModel(child) && data->CharacterAnimancer()) {
        data->CharacterAnimancer()->Init(*child->GetGameObject());
        data->CharacterAnimancer()->PlayIdle();
    }
}

void EnemyInfantry::Run() {
    Enemy::Run();
    if (data && data->CharacterAnimancer()) {
        data->CharacterAnimancer()->PlayRun();
    }
}

void EnemyInfantry::Play() {
    Run();
}

void EnemyInfantry::Free() {
    PlayBehaviorTreeAgainstPlayer();
    // The follow component would otherwise keep pulling the soldier back to its queue point while
    // the tree runs.
    StopFollowing();
}

void EnemyInfantry::ForceFollow(engine::Transform* queuePoint) {
    FollowPoint(queuePoint, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnemyInfantry::OnStruck() {
    // Once off the list, a struck soldier is not freed by the camp when the leader dies.
    RemoveSelfFromGroup();
}

}  // namespace tervane
