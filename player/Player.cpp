#include "player/Player.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "engine/scene/Transform.h"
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

void Player::SetDataNode() {
    GameEntry::DataNode()->SetData(Constant::DataNode::PlayerEntityLogic, framework::Variable::Object(this));
}

}  // namespace tervane
