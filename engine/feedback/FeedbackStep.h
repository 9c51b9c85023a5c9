#pragma once

#include "engine/feedback/HapticType.h"

#include <glm/vec4.hpp>

#include <string>
#include <variant>

namespace engine {

/// Play a sound: by sound table id, or by asset name when `soundId` is 0.
struct FeedbackSound {
    int soundId = 0;      ///< row of the sound table; 0 when `asset` names the sound
    std::string asset;    ///< sound asset name; empty when `soundId` names the sound
    float volume = 1.0f;  ///< 0..1
};

/// Emit a burst of particles at a node of the character.
struct FeedbackBurst {
    std::string at;          ///< "/"-separated path below the feedback player; "" is its object
    int count = 10;          ///< particles, >= 1
    glm::vec4 colour{1.0f};  ///< linear RGBA, 0..1
    float speed = 1.0f;      ///< initial particle speed, world units per second, >= 0
};

/// Shake the active camera.
struct FeedbackShake {
    float amplitude = 0.2f;   ///< world units, >= 0
    float frequency = 20.0f;  ///< oscillations per second, >= 0
    float duration = 0.2f;    ///< seconds, > 0
};

/// One haptic pulse.
struct FeedbackHaptic {
    HapticType type = HapticType::LightImpact;
};

/// Slow motion: set the game speed, and after `duration` seconds of real time (so that it ends even
/// while the game is slowed) set it to `restore`.
struct FeedbackTimeScale {
    float scale = 0.5f;     ///< game speed while the effect lasts, >= 0
    float duration = 0.3f;  ///< seconds of real time, > 0
    float restore = 1.0f;   ///< game speed set when the effect ends or is stopped, >= 0
};

/// One step of a feedback sequence: at `time` seconds of game time after the sequence starts, do
/// `action`.
struct FeedbackStep {
    float time = 0.0f;  ///< seconds of game time from the start, >= 0
    std::variant<FeedbackSound, FeedbackBurst, FeedbackShake, FeedbackHaptic, FeedbackTimeScale> action;
};

}  // namespace engine
