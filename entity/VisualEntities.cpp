#include "entity/VisualEntities.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tervane {

void DisplayObject::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_DisplayObjectData = RecordAs<DisplayObjectData>(userData);
    // TODO(physics components): make the character's first rigid body kinematic here once rigid
    // bodies are components, so that the display character cannot fall.
}

void Decorations::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    if (auto data = RecordAs<DecorationsData>(userData)) {
        m_DecorationsData = std::move(data);
    }
}

void Effect::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_EffectData = RecordAs<EffectData>(userData);
    if (m_EffectData) {
        m_ElapseSeconds = 0.0f;
    }
}

void Effect::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (!m_EffectData || m_EffectData->IsEternalLife()) {
        return;
    }
    m_ElapseSeconds += elapsedSeconds;
    if (m_ElapseSeconds >= m_EffectData->KeepTime()) {
        HideSelf();
    }
}

void BulletinBoard::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_BulletinBoardData = RecordAs<BulletinBoardData>(userData);
}

void BulletinBoard::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (!m_BulletinBoardData) {
        return;
    }
    engine::Transform* follow = m_BulletinBoardData->FollowObject();
    if (follow == nullptr || !follow->GetGameObject()->ActiveSelf()) {
        HideSelf();
        return;
    }
    GetTransform()->SetPosition(follow->GetPosition() + m_BulletinBoardData->FollowOffset());
}

void NameBulletinBoard::OnShow(const framework::UserData& userData) {
    BulletinBoard::OnShow(userData);
    m_NameBulletinBoardData = RecordAs<NameBulletinBoardData>(userData);
    // TODO(3D text): put the name in black on the board's first 3D text once the renderer draws
    // text in the world; until then the record carries it.
}

}  // namespace tervane
