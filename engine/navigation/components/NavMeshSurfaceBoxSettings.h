#pragma once

#include "engine/navigation/NavMeshGeometry.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class PrefabReadContext;

/// A NavMeshSurfaceBox as an asset describes it: a box in the object's local space that the
/// navigation bake reads as ground or as an obstacle.
struct NavMeshSurfaceBoxSettings {
    glm::vec3 size{1.0f};              ///< full size in local units; every axis above 0
    glm::vec3 center{0.0f};            ///< centre in local space
    NavArea area = NavArea::Walkable;  ///< "Walkable" ground or an "Obstacle" that cuts the floor
    bool enabled = true;               ///< a disabled box is left out of the bake
};

/// Reads "size", "center", "area" ("Walkable" or "Obstacle") and "enabled"; unknown fields are errors.
/// Errors go to `context` with the field's path; `out` changes only when none was found.
bool FromJson(const nlohmann::json& json, NavMeshSurfaceBoxSettings& out, PrefabReadContext& context);

}  // namespace engine
