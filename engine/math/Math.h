#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Angles are in degrees throughout. Y is up, +Z forward, +X right; a rotation's forward is
// rotation * (0, 0, 1). Positive angles about +Y turn forward towards +X.
namespace engine::math {

/// The rotation that applies `degrees.z` about Z, then `degrees.x` about X, then `degrees.y` about Y.
glm::quat Euler(const glm::vec3& degrees);

/// Same as Euler({x, y, z}).
glm::quat Euler(float x, float y, float z);

/// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into `rotation`. At a pitch of
/// +-90 degrees the roll is folded into the yaw and reported as 0.
glm::vec3 EulerAngles(const glm::quat& rotation);

/// The rotation whose forward is `forward` and whose up lies as close to `up` as possible.
/// A zero `forward` gives identity; an `up` parallel to `forward` picks the shortest turn from +Z.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

/// A rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

/// Unsigned angle in [0, 180] degrees between two vectors; 0 if either is (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);

/// Angle in [0, 180] degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);

/// Angle in [-180, 180] degrees from `from` to `to`, positive in the sense of a positive AngleAxis about
/// `axis` (turning +Z to +X about +Y gives +90).
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

/// Linear interpolation with `t` clamped to [0, 1].
float Lerp(float a, float b, float t);

/// Linear interpolation with `t` clamped to [0, 1].
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

/// Linear interpolation without clamping `t`.
float LerpUnclamped(float a, float b, float t);

/// Linear interpolation without clamping `t`.
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

/// Spherical interpolation along the shorter arc with `t` clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

/// Spherical interpolation along the shorter arc without clamping `t`.
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

/// `current` moved towards `target` by at most `maxDelta`, never overshooting.
float MoveTowards(float current, float target, float maxDelta);

/// `current` moved in a straight line towards `target` by at most `maxDistance`, never overshooting.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

/// `from` turned towards `to` by at most `maxDegrees`, never overshooting; negative turns away.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

/// True when two floats are equal up to a relative error of one in a million (tiny values near zero
/// compare exactly, as the absolute floor is a few denormals).
bool Approximately(float a, float b);

}  // namespace engine::math
