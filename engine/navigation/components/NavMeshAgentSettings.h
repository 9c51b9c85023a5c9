#pragma once

#include "engine/navigation/NavAgentSettings.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PrefabReadContext;

/// A NavMeshAgent as an asset describes it: how it walks (world units, seconds, degrees) and whether
/// it starts enabled.
struct NavMeshAgentSettings {
    NavAgentSettings motion;  ///< radius, height, speed, acceleration, angular speed, stopping, braking
    bool enabled = true;      ///< a disabled agent stays out of the crowd until enabled
};

/// Reads "radius" and "height" (above 0), "speed", "acceleration", "angularSpeed" and
/// "stoppingDistance" (0 or more), "autoBraking" and "enabled"; unknown fields are errors. Errors go to
/// `context` with the field's path; `out` changes only when none was found.
bool FromJson(const nlohmann::json& json, NavMeshAgentSettings& out, PrefabReadContext& context);

}  // namespace engine
