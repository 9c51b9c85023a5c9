#pragma once

#include "engine/feedback/FeedbackStep.h"
#include "engine/feedback/HapticType.h"

namespace engine {

class Transform;

/// Where feedback steps take effect: the game implements it over its sound player, particles,
/// cameras, haptics and game speed. Every call comes on the game thread, from a FeedbackPlayer.
class IFeedbackSink {
public:
    virtual ~IFeedbackSink() = default;

    /// Plays a sound. Returns a non-zero handle for a sound that keeps playing until it is stopped
    /// (a looping one), which the player stops with its sequence; 0 for a one-shot or no sound.
    virtual int PlaySound(const FeedbackSound& sound) = 0;
    /// Stops a sound that PlaySound returned `handle` for (it may have ended already).
    virtual void StopSound(int handle) = 0;
    /// Emits particles at `at` (the node the step names; valid for the call only).
    virtual void Burst(const FeedbackBurst& burst, Transform& at) = 0;
    /// Shakes the camera.
    virtual void Shake(const FeedbackShake& shake) = 0;
    /// Plays one haptic pulse.
    virtual void Haptic(HapticType type) = 0;
    /// Sets the game speed (1 normal, 0 paused).
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace engine
