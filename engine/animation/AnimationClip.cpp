#include "engine/animation/AnimationClip.h"

#include "engine/math/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Where `time` falls among `keys` (at least two): the index of the key that starts the segment
// and how far into the segment it is, in [0, 1].
template <class Key>
std::size_t FindSegment(const std::vector<Key>& keys, float time, float& fraction) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const std::size_t next = static_cast<std::size_t>(after - keys.begin());
    const std::size_t index = std::min(next, keys.size() - 1) - 1;
    const float span = keys[index + 1].time - keys[index].time;
    fraction = std::clamp((time - keys[index].time) / span, 0.0f, 1.0f);
    return index;
}

// Catmull-Rom tangent at key `i` in value units per second, one-sided at the ends, so that uneven
// key spacing does not make the curve overshoot at the shorter segment.
template <class Value, class Key>
Value Tangent(const std::vector<Key>& keys, std::size_t i, Value (*valueOf)(const Key&)) {
    const std::size_t previous = i == 0 ? i : i - 1;
    const std::size_t next = i + 1 == keys.size() ? i : i + 1;
    return (valueOf(keys[next]) - valueOf(keys[previous])) / (keys[next].time - keys[previous].time);
}

// Cubic Hermite between p0 and p1 with tangents m0, m1 (per second) over a segment of `span` seconds.
template <class Value>
Value Hermite(const Value& p0, const Value& m0, const Value& p1, const Value& m1, float span, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return p0 * h00 + m0 * (h10 * span) + p1 * h01 + m1 * (h11 * span);
}

glm::vec3 VectorValue(const VectorKey& key) {
    return key.value;
}

glm::vec4 RotationValue(const RotationKey& key) {
    return {key.value.x, key.value.y, key.value.z, key.value.w};
}

glm::vec3 SampleVector(const std::vector<VectorKey>& keys, Interpolation interpolation, float time) {
    if (keys.size() == 1 || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    float s = 0.0f;
    const std::size_t i = FindSegment(keys, time, s);
    if (interpolation == Interpolation::Linear) {
        return math::LerpUnclamped(keys[i].value, keys[i + 1].value, s);
    }
    const float span = keys[i + 1].time - keys[i].time;
    return Hermite(keys[i].value, Tangent(keys, i, &VectorValue), keys[i + 1].value,
                   Tangent(keys, i + 1, &VectorValue), span, s);
}

glm::quat SampleRotation(const std::vector<RotationKey>& keys, Interpolation interpolation, float time) {
    if (keys.size() == 1 || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    float s = 0.0f;
    const std::size_t i = FindSegment(keys, time, s);
    if (interpolation == Interpolation::Linear) {
        return math::SlerpUnclamped(keys[i].value, keys[i + 1].value, s);
    }
    // Each key is stored with the sign that puts it on the same side as the key before (ClipAsset), so
    // a curve through their components, renormalised, turns the short way like the linear case.
    const float span = keys[i + 1].time - keys[i].time;
    const glm::vec4 q = Hermite(RotationValue(keys[i]), Tangent(keys, i, &RotationValue),
                                RotationValue(keys[i + 1]), Tangent(keys, i + 1, &RotationValue), span, s);
    const float length = glm::length(q);
    if (length < 1e-6f) {
        return math::SlerpUnclamped(keys[i].value, keys[i + 1].value, s);
    }
    return glm::quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

}  // namespace

void ClipTrack::Sample(float time, LocalPose& pose) const {
    if (!position.empty()) {
        pose.position = SampleVector(position, interpolation, time);
    }
    if (!rotation.empty()) {
        pose.rotation = SampleRotation(rotation, interpolation, time);
    }
    if (!scale.empty()) {
        pose.scale = SampleVector(scale, interpolation, time);
    }
}

}  // namespace engine
