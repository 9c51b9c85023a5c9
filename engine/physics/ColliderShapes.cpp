/*
 * Turns collider settings into Bullet collision shapes in two steps. Sanitising comes first and
 * yields a copy with finite, positive lengths and a valid axis and layer. Shape creation then
 * builds on those values without checking them again.
 */
#include "engine/physics/ColliderShapes.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Smallest extent a shape may have: degenerate shapes make the narrow phase divide by zero.
constexpr float MinExtent = 1e-4f;

// The finite test comes first because NaN would pass both the sign test and std::max unchanged. A
// negative length is mirrored before the clamp, so -2 becomes 2, while 0 becomes MinExtent.
float RepairExtent(float value, const char* field) {
    if (!std::isfinite(value)) {
        spdlog::warn("ColliderSettings.{}: {} is not a finite length; using {}", field, value, MinExtent);
        return MinExtent;
    }
    if (value < 0.0f) {
        spdlog::warn("ColliderSettings.{}: negative length {}; using its magnitude", field, value);
        value = -value;
    }
    return std::max(value, MinExtent);
}

}  // namespace

ColliderSettings SanitizeColliderSettings(const ColliderSettings& settings) {
    // Sizes are repaired whatever the shape, so a box with a NaN radius gets a valid radius too.
    ColliderSettings result = settings;
    result.Size.x = RepairExtent(settings.Size.x, "Size.x");
    result.Size.y = RepairExtent(settings.Size.y, "Size.y");
    result.Size.z = RepairExtent(settings.Size.z, "Size.z");
    result.Radius = RepairExtent(settings.Radius, "Radius");
    result.Height = RepairExtent(settings.Height, "Height");
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(settings.Center[axis])) {
            spdlog::warn("ColliderSettings.Center: component {} is not finite; using 0", axis);
            result.Center[axis] = 0.0f;
        }
    }
    if (settings.Direction < 0 || settings.Direction > 2) {
        spdlog::warn("ColliderSettings.Direction: {} is not an axis (0 X, 1 Y, 2 Z); using 1",
                     settings.Direction);
        result.Direction = 1;
    }
    if (!LayerCollisionMatrix::IsValidLayer(settings.Layer)) {
        spdlog::warn("ColliderSettings.Layer: {} is outside 0..31; using 0", settings.Layer);
        result.Layer = 0;
    }
    return result;
}

std::unique_ptr<btConvexShape> CreateColliderShape(const ColliderSettings& settings) {
    switch (settings.Shape) {
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(settings.Radius);
        // Height 2 with radius 0.5 leaves a straight part of 1. Height 0.8 would give -0.2, which
        // is clamped to 0 and leaves a sphere.
        case ColliderShape::Capsule: {
            // Bullet measures only the straight part between the caps.
            const float straight = std::max(0.0f, settings.Height - 2.0f * settings.Radius);
            if (settings.Direction == 0) {
                return std::make_unique<btCapsuleShapeX>(settings.Radius, straight);
            }
            if (settings.Direction == 2) {
                return std::make_unique<btCapsuleShapeZ>(settings.Radius, straight);
            }
            // Bullet's plain capsule runs along Y, the axis that remains after the two tests
            // above.
            return std::make_unique<btCapsuleShape>(settings.Radius, straight);
        }
        case ColliderShape::Box:
            // Leaving the switch instead of returning here means that a value outside the enum
            // also ends up as a box.
            break;
    }
    // btBoxShape keeps its collision margin inside the half extents, so the surface stays where
    // the settings put it.
    return std::make_unique<btBoxShape>(ToBullet(settings.Size * 0.5f));
}

}  // namespace engine
