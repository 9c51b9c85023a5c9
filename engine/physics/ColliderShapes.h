#pragma once

#include "engine/physics/ColliderSettings.h"

#include <memory>

class btConvexShape;

namespace engine {

/// A copy of the settings with sizes made positive and finite and axis and layer in range. Each
/// repair is logged, naming the field.
ColliderSettings SanitizeColliderSettings(const ColliderSettings& settings);

/// The Bullet shape for sanitised settings, centred on its own origin (`Center` is applied by
/// whoever places the shape).
std::unique_ptr<btConvexShape> CreateColliderShape(const ColliderSettings& settings);

}  // namespace engine
