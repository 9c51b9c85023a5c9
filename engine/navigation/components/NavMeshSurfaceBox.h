#pragma once

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/components/NavMeshSurfaceBoxSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {

/// Marks a box of level geometry for the navigation bake: walkable ground, or an obstacle that cuts a
/// hole in the ground it stands on. The box is placed by the object's world transform (position,
/// rotation and lossy scale) at the moment of the bake; moving it later changes nothing until the next
/// bake. Only boxes on active objects with the component enabled are baked.
class NavMeshSurfaceBox final : public Behaviour {
public:
    explicit NavMeshSurfaceBox(const NavMeshSurfaceBoxSettings& settings = {});
    ~NavMeshSurfaceBox() override;

    /// Full size in local units.
    const glm::vec3& GetSize() const { return m_Size; }
    /// Negative axes are taken as their magnitude.
    void SetSize(const glm::vec3& size);

    /// Centre in local space.
    const glm::vec3& GetCenter() const { return m_Center; }
    void SetCenter(const glm::vec3& center) { m_Center = center; }

    /// Ground or obstacle.
    NavArea GetArea() const { return m_Area; }
    void SetArea(NavArea area) { m_Area = area; }

    /// Adds the box in world space to `geometry`. False, adding nothing, when its world size is zero
    /// along some axis (a zero scale somewhere above it) or the object has no transform yet.
    bool AddTo(NavMeshGeometry& geometry) const;

private:
    glm::vec3 m_Size;
    glm::vec3 m_Center;
    NavArea m_Area;
};

}  // namespace engine
