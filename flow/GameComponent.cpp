/*
 * Places the player and the camps of a level and keeps two lists of enemy pointers, one for the
 * whole level and one for the dead. Progress is the ratio of the two list sizes, while the
 * all-dead test asks the enemies themselves. The start event, subscribed to in Start, sets the
 * listed enemies playing.
 */
#include "flow/GameComponent.h"

#include "enemy/Enemy.h"
#include "enemy/EnemyCampData.h"
#include "engine/core/Engine.h"
#include "entity/EntityExtension.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/PlayerData.h"

#include <algorithm>

namespace tervane {

void GameComponent::Init() {
    enemyGroup.clear();
    deathEnemyGroup.clear();
}

void GameComponent::CreateCharacter() {
    CreatePlayer();
}

void GameComponent::CreatePlayer() {
    auto& entities = *GameEntry::Entity();
    auto data = std::make_shared<PlayerData>(EntityExtension::GenerateSerialId(entities), PlayerTypeId);
    // The start point is (0, 0, -15), 15 units short of the nearest z a camp can get.
    data->SetPosition(Constant::BasePoint::m_BasePoint + glm::vec3(0.0f, 0.0f, -15.0f));
    EntityExtension::ShowPlayer(entities, std::move(data));
}

void GameComponent::CreateCamp() {
    for (int i = 0; i < m_CampCount; ++i) {
        CreateEnemyCamp();
    }
}

void GameComponent::CreateEnemyCamp() {
    auto& entities = *GameEntry::Entity();
    auto data = std::make_shared<EnemyCampData>(EntityExtension::GenerateSerialId(entities), CampTypeId);
    auto& random = engine::Engine::Current()->GetRandom();
    // Each camp draws its place independently, so two camps may land close together or overlap.
    const float x = random.Range(-15.0f, 15.0f);
    const float z = random.Range(0.0f, 20.0f);
    data->SetPosition({x, 0.0f, z});
    EntityExtension::ShowEnemyCamp(entities, std::move(data));
}

void GameComponent::AddEnemyToGroup(Enemy* enemy) {
    enemyGroup.push_back(enemy);
}

void GameComponent::AddDeathEnemyToGroup(Enemy* enemy) {
    deathEnemyGroup.push_back(enemy);
    SetPercentage();
}

void GameComponent::SetPercentage() {
    // With no enemies the division below would have a zero divisor, so the display keeps its last
    // value.
    if (!m_ProgressDisplay || enemyGroup.empty()) {
        return;
    }
    // Both sizes are cast first because integer division would give 0 until the end: 3 dead of 12
    // gives 0.25.
    m_ProgressDisplay(static_cast<float>(deathEnemyGroup.size()) / static_cast<float>(enemyGroup.size()));
}

bool GameComponent::IsAllEnemyDeath() const {
    return std::all_of(enemyGroup.begin(), enemyGroup.end(),
                       [](const Enemy* enemy) { return enemy->IsDeath(); });
}

void GameComponent::EnemyPlay() {
    // Index loop: an enemy's Play may bring a soldier into the group; it joined after the start.
    const size_t count = enemyGroup.size();
    // The second bound stops the loop if a Play call shrinks the group.
    for (size_t i = 0; i < count && i < enemyGroup.size(); ++i) {
        enemyGroup[i]->Play();
    }
}

void GameComponent::Start() {
    m_GameStartSubscription = GameEntry::Event()->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
}

void GameComponent::OnDestroy() {
    // The handler captures this, so it must be removed before the object goes.
    if (m_GameStartSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
    }
}

void GameComponent::OnGameStart(const void*, const framework::GameEventArgs&) {
    EnemyPlay();
}

}  // namespace tervane
