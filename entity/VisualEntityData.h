#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "entity/EntityData.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <string>

namespace tervane {

/// The menu's display character.
class DisplayObjectData : public EntityData {
public:
    using EntityData::EntityData;
    /// The character's first rigid body, made kinematic on show so that it does not fall.
    engine::Component* MainRigidbody() const { return m_MainRigidbody.Get(); }
    void SetMainRigidbody(engine::Component* body) { m_MainRigidbody = body; }

private:
    engine::Handle<engine::Component> m_MainRigidbody;
};

/// Theme decorations.
class DecorationsData : public EntityData {
public:
    using EntityData::EntityData;
};

/// A timed effect; a keep time of -1 never expires.
class EffectData : public EntityData {
public:
    EffectData(int32_t entityId, int32_t typeId, float keepTime)
        : EntityData(entityId, typeId), m_KeepTime(keepTime) {}
    float KeepTime() const { return m_KeepTime; }
    bool IsEternalLife() const { return std::fabs(m_KeepTime + 1.0f) < 0.01f; }

private:
    float m_KeepTime;
};

/// A static prop with physics.
class StillLifeData : public EntityData {
public:
    using EntityData::EntityData;
};

/// A board that follows an object at a world-space offset.
class BulletinBoardData : public EntityData {
public:
    BulletinBoardData(int32_t entityId, int32_t typeId, engine::Transform* follow, const glm::vec3& offset)
        : EntityData(entityId, typeId), m_FollowObject(follow), m_FollowOffset(offset) {}
    engine::Transform* FollowObject() const { return m_FollowObject.Get(); }
    const glm::vec3& FollowOffset() const { return m_FollowOffset; }

private:
    engine::Handle<engine::Transform> m_FollowObject;
    glm::vec3 m_FollowOffset;
};

/// A board that shows a name in a colour.
class NameBulletinBoardData : public BulletinBoardData {
public:
    NameBulletinBoardData(int32_t entityId, int32_t typeId, engine::Transform* follow,
                          const glm::vec3& offset, std::string name, const glm::vec4& color)
        : BulletinBoardData(entityId, typeId, follow, offset),
          m_NameStr(std::move(name)),
          m_TextColor(color) {}
    const std::string& NameStr() const { return m_NameStr; }
    const glm::vec4& TextColor() const { return m_TextColor; }

private:
    std::string m_NameStr;
    glm::vec4 m_TextColor;
};

}  // namespace tervane
