#include "engine/navigation/components/NavMeshSurfaceBox.h"

#include "engine/scene/Transform.h"

#include <glm/common.hpp>

namespace engine {

NavMeshSurfaceBox::NavMeshSurfaceBox(const NavMeshSurfaceBoxSettings& settings)
    : m_Size(glm::abs(settings.size)), m_Center(settings.center), m_Area(settings.area) {
    SetEnabled(settings.enabled);
}

NavMeshSurfaceBox::~NavMeshSurfaceBox() = default;

void NavMeshSurfaceBox::SetSize(const glm::vec3& size) {
    m_Size = glm::abs(size);
}

bool NavMeshSurfaceBox::AddTo(NavMeshGeometry& geometry) const {
    const Transform* transform = GetTransform();
    if (!transform) {
        return false;
    }
    // A mirrored parent flips the box inside out, but a box is the same box either way round.
    const glm::vec3 halfExtents = glm::abs(m_Size * transform->GetLossyScale()) * 0.5f;
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) {
        return false;
    }
    geometry.AddBox(transform->TransformPoint(m_Center), halfExtents, transform->GetRotation(), m_Area);
    return true;
}

}  // namespace engine
