#pragma once

#include "engine/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace tervane {

/// The record an entity is shown with: its id, its type (the entity-table row naming its asset)
/// and the local placement applied when it is shown. Created by whoever shows the entity and kept
/// by the entity while it is shown; kinds derive their own records from it.
class EntityData : public engine::Object {
public:
    EntityData(int32_t entityId, int32_t typeId) : m_Id(entityId), m_TypeId(typeId) {}
    ~EntityData() override = default;

    int32_t Id() const { return m_Id; }
    int32_t TypeId() const { return m_TypeId; }
    const glm::vec3& Position() const { return m_Position; }
    void SetPosition(const glm::vec3& position) { m_Position = position; }
    const glm::quat& Rotation() const { return m_Rotation; }
    void SetRotation(const glm::quat& rotation) { m_Rotation = rotation; }
    const glm::vec3& Scale() const { return m_Scale; }
    void SetScale(const glm::vec3& scale) { m_Scale = scale; }

private:
    int32_t m_Id;
    int32_t m_TypeId;
    glm::vec3 m_Position{0.0f};
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_Scale{1.0f};
};

}  // namespace tervane
