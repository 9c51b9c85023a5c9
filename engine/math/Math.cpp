/*
 * Converts between degrees and quaternions, measures angles, and interpolates or steps values
 * towards a target. The functions keep no state and share a few cores: the clamped interpolations
 * limit t and call the unclamped ones, and RotateTowards turns a measured Angle into a fraction
 * for SlerpUnclamped. Degrees become radians only at the glm calls. Vectors too short to have a
 * direction take an early return, which keeps divisions by zero out of the results.
 */
#include "engine/math/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {

namespace {

// Below this cosine of the pitch the yaw and roll axes coincide and only their sum is defined.
constexpr float GimbalCosine = 1e-6f;

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign of its input: 450 gives 90, but -90 stays -90 and needs the added turn
    // to become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative input wraps to exactly 360 after rounding.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0.0f, 0.0f, 1.0f));
    // Quaternion products apply from right to left, so roll acts first and yaw last. EulerAngles
    // relies on exactly this order.
    return yaw * pitch * roll;
}

glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // With R = Ry * Rx * Rz: row 1 column 2 is -sin(x); row 0/2 of column 2 carry the yaw and
    // columns 0/1 of row 1 the roll, each scaled by cos(x). glm matrices index [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = -m[2][1];
    // The root is never negative, so the pitch lies within 90 degrees of level. Euler(100, 0, 0)
    // therefore reads back as pitch 80 with yaw and roll of 180, which is the same rotation.
    const float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const float x = std::atan2(sinX, cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > GimbalCosine) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Takes the yaw from column 0 with the roll left at zero. At pitch 90, yaw 50 and roll 20
        // come back as yaw 30.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    // An `up` that is zero or parallel to `forward` leaves no sideways direction to normalise.
    if (rightLength < 1e-6f) {
        return glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    }
    right /= rightLength;
    // Recomputed because `up` may lean towards `forward`; quat_cast needs three perpendicular unit
    // columns.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    // Compares the product of both lengths, so a very short vector still counts when the other is
    // long enough.
    if (std::sqrt(glm::dot(from, from) * glm::dot(to, to)) < 1e-15f) {
        return 0.0f;
    }
    // atan2 keeps small angles precise where acos of a near-one cosine would round them to zero.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat delta = glm::conjugate(a) * b;
    const float sinHalf = glm::length(glm::vec3(delta.x, delta.y, delta.z));
    // The vector part's length and w are the sine and cosine of half the angle, hence the
    // doubling. A quaternion and its negative are the same rotation, so the absolute value picks
    // the turn of at most 180 degrees.
    return glm::degrees(2.0f * std::atan2(sinHalf, std::abs(delta.w)));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // The cross product points along `axis` for a positive turn: +Z to +X gives +Y. When it is
    // zero or perpendicular to `axis`, the angle stays positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    // glm blends linearly when the two rotations nearly coincide, which can leave the result
    // slightly off unit length.
    return glm::normalize(glm::slerp(a, b, t));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly stops it from jittering around it: from 2 towards 5 by 2 gives
    // 4, then 5. A negative maxDelta never passes this test and moves away.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test guards the division below, which a negative maxDistance would otherwise reach
    // with the points already equal.
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. Only the upper end is capped, so
    // a negative limit extrapolates backwards past `from`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

bool Approximately(float a, float b) {
    const float floor = std::numeric_limits<float>::denorm_min() * 8.0f;
    // The comparison is strict, so without the floor two zeros would have a tolerance of zero and
    // count as different. Around 1000 the tolerance is 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

}  // namespace engine::math
