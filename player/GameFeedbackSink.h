#pragma once

#include "engine/core/Object.h"
#include "engine/feedback/IFeedbackSink.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace tervane {

/// Where the characters' feedback sequences take effect in the game: sounds on the sound player
/// (a sound table row in group "Sound", or a sound asset by name), particle bursts from a small
/// pool of emitters, shakes of the main camera through its brain, haptic pulses through the
/// vibration switch, and slow motion through the time-scale effects. Every feedback player that a
/// prefab builds uses the one sink of the run.
class GameFeedbackSink final : public engine::IFeedbackSink {
public:
    /// Emitters kept for bursts; when all are busy the oldest is taken over.
    static constexpr std::size_t MaxEmitters = 12;

    /// Plays the sound; returns the sound's serial id when its row loops (so the sequence can stop
    /// it), else 0. An id without a row is logged once.
    int PlaySound(const engine::FeedbackSound& sound) override;
    void StopSound(int handle) override;
    /// Emits the particles from `at`'s position, spraying upwards.
    void Burst(const engine::FeedbackBurst& burst, engine::Transform& at) override;
    /// Shakes the main camera (nothing without a camera brain).
    void Shake(const engine::FeedbackShake& shake) override;
    /// One pulse through VibrationComponent, so the player's vibration switch gates it.
    void Haptic(engine::HapticType type) override;
    /// Sets the game speed, except while someone else has paused the game (speed 0).
    void SetTimeScale(float scale) override;

    /// From now on every call is ignored: the run is being torn down and its services are going.
    void Shutdown() { m_ShutDown = true; }

private:
    engine::ParticleSystem* TakeEmitter(engine::Transform& near);

    std::vector<engine::Handle<engine::ParticleSystem>> m_Emitters;  // oldest use first
    std::uint32_t m_Bursts = 0;
    std::set<int> m_MissingRows;
    float m_LastScale = 1.0f;  // the speed this sink set last
    bool m_ShutDown = false;
};

}  // namespace tervane
