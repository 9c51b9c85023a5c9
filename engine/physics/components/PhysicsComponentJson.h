#pragma once

#include "engine/physics/RigidBodySettings.h"
#include "engine/physics/components/BoxColliderSettings.h"
#include "engine/physics/components/CapsuleColliderSettings.h"
#include "engine/physics/components/SphereColliderSettings.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PrefabReadContext;

// Reads a physics component's settings object (its prefab entry without "type"). Absent fields keep
// the values `out` already has; every bad or unknown field is recorded in `context`, named by its
// path. `out` changes only when nothing was wrong, which the result reports.

/// "mass" (> 0), "isKinematic", "useGravity", "drag" and "angularDrag" (>= 0), and "constraints":
/// a list of "FreezePositionX" .. "FreezeRotationZ", "FreezePosition", "FreezeRotation", "FreezeAll".
bool FromJson(const nlohmann::json& json, RigidBodySettings& out, PrefabReadContext& context);
/// "isTrigger", "center", "size" (each >= 0), "enabled".
bool FromJson(const nlohmann::json& json, BoxColliderSettings& out, PrefabReadContext& context);
/// "isTrigger", "center", "radius" (>= 0), "enabled".
bool FromJson(const nlohmann::json& json, SphereColliderSettings& out, PrefabReadContext& context);
/// "isTrigger", "center", "radius" and "height" (>= 0), "direction" (0, 1 or 2), "enabled".
bool FromJson(const nlohmann::json& json, CapsuleColliderSettings& out, PrefabReadContext& context);

}  // namespace engine
