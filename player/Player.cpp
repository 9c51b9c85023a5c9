#include "player/Player.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "framework/component/ServiceComponents.h"

#include <spdlog/spdlog.h>

namespace tervane {

void Player::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_PlayerData = RecordAs<PlayerData>(userData);
    SetDataNode();
    const auto position = GetTransform()->GetPosition();
    spdlog::info("Player {} shown at ({}, {}, {})", Id(), position.x, position.y, position.z);
}

void Player::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_PlayerData.reset();
    Entity::OnHide(isShutdown, userData);
}

void Player::AddPickEnemy(Enemy* enemy) {
    if (m_PlayerData) {
        m_PlayerData->PickGroup().push_back(enemy);
    }
}

int Player::GetPickEnemyCount() const {
    return m_PlayerData ? static_cast<int>(m_PlayerData->PickGroup().size()) : 0;
}

engine::Transform* Player::GetWeaponCarryCharacterPoint() const {
    return engine::TransformUtility::FindChild(GetTransform(), std::string(Constant::AccessoryPoint::WeaponCarryCharacter));
}

void Player::SetDataNode() {
    GameEntry::DataNode()->SetData(Constant::DataNode::PlayerEntityLogic, framework::Variable::Object(this));
}

}  // namespace tervane
