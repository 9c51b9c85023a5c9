#include "player/Player.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"

namespace tervane {

void Player::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_PlayerData = RecordAs<PlayerData>(userData);
    SetDataNode();
}

void Player::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_PlayerData.reset();
    Entity::OnHide(isShutdown, userData);
}

void Player::SetDataNode() {
    GameEntry::DataNode()->SetData(Constant::DataNode::PlayerEntityLogic, framework::Variable::Object(this));
}

}  // namespace tervane
