#pragma once

#include "engine/animation/LocalPose.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

/// How a channel moves between two keys.
enum class Interpolation {
    Linear,  ///< straight lines; rotations along the shorter arc
    Smooth,  ///< cubic Hermite curve through the keys with Catmull-Rom tangents
};

/// One key of a position or scale channel.
struct VectorKey {
    float time = 0.0f;  ///< seconds from the clip's start
    glm::vec3 value{0.0f};
};

/// One key of a rotation channel.
struct RotationKey {
    float time = 0.0f;                        ///< seconds from the clip's start
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};  ///< unit length
};

/// The keys of one node of the model. Each channel is either empty (the clip leaves that part of the
/// node's pose at its rest value) or holds keys in strictly increasing time order.
struct ClipTrack {
    std::string path;  ///< "/"-separated names below the player's object; "" is the object itself
    Interpolation interpolation = Interpolation::Linear;
    std::vector<VectorKey> position;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> scale;

    /// Overwrites the channels this track has in `pose` with their values at `time` seconds; before
    /// the first key a channel holds the first key's value, after the last key the last one's.
    void Sample(float time, LocalPose& pose) const;
};

/// A named operation a clip calls when its playback passes `time`.
struct ClipEvent {
    float time = 0.0f;     ///< seconds from the clip's start, within [0, length]
    std::string function;  ///< name of the handler, e.g. "ThrowOffEnemy"
};

/// An animation clip: keyed local transforms of named nodes over `length` seconds, and the events
/// along the way. Immutable once built; shared by every player that plays it.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds, never negative; positive when `loop`
    bool loop = false;    ///< wraps to the start after `length`
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  ///< ordered by time, ties in the order written
};

}  // namespace engine
