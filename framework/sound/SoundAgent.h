#pragma once

#include "engine/audio/AudioDevice.h"
#include "framework/sound/PlaySoundParams.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace framework {

class SoundGroup;

/// Where a sound bound to something in the world is now, asked once per frame while it plays.
using SoundPositionGetter = std::function<glm::vec3()>;

/// One slot of a sound group: plays at most one sound at a time on the device. Owned by its group.
/// Its volume on the device is group volume x own volume x fade x distance gain, or 0 when the group or
/// the sound is muted.
class SoundAgent {
public:
    /// `group` and `device` outlive the agent.
    SoundAgent(SoundGroup& group, engine::AudioDevice& device);
    ~SoundAgent();
    SoundAgent(const SoundAgent&) = delete;
    SoundAgent& operator=(const SoundAgent&) = delete;

    /// The group that owns this agent.
    const SoundGroup& GetSoundGroup() const { return m_Group; }
    /// True when no sound is held (never started, ended or stopped).
    bool IsFree() const { return m_SerialId == 0; }
    /// The held sound's serial id; 0 when free.
    int GetSerialId() const { return m_SerialId; }
    /// The held sound's asset; empty when free.
    const std::string& GetAssetName() const { return m_AssetName; }
    /// The held sound's parameters after clamping.
    const PlaySoundParams& GetParams() const { return m_Params; }
    /// The held sound's priority, used when the group is full.
    int GetPriority() const { return m_Params.Priority; }
    /// Order in which the group started its sounds: larger is newer.
    std::uint64_t GetStartOrder() const { return m_StartOrder; }
    /// The device voice, for queries on the device; `engine::NoAudioVoice` when free.
    engine::AudioVoiceId GetVoice() const { return m_Voice; }
    /// True once a pause (and its fade) has taken hold.
    bool IsPaused() const { return m_Paused; }
    /// True while a stop fade runs; the sound ends when it does.
    bool IsStopping() const { return m_AfterFade == AfterFade::Stop; }
    /// The gain last handed to the device.
    float GetEffectiveVolume() const { return m_AppliedVolume; }

    /// Mutes or unmutes this sound alone; applied at once.
    void SetMuteInSoundGroup(bool mute);
    /// This sound's own gain 0..1; applied at once.
    void SetVolumeInSoundGroup(float volume);

    /// Starts a clip (the group has picked this agent). False with `error` set if the device refused,
    /// leaving the agent free.
    bool Start(int serialId, const std::string& assetName,
               const std::shared_ptr<const engine::AudioClip>& clip, const PlaySoundParams& params,
               SoundPositionGetter position, std::uint64_t startOrder, const glm::vec3& listener,
               std::string& error);
    /// Ends the sound after fading out over `fadeOutSeconds` (at once if 0 or paused).
    void Stop(float fadeOutSeconds);
    /// Fades out over `fadeOutSeconds`, then holds. False if free or already paused.
    bool Pause(float fadeOutSeconds);
    /// Goes on, fading back in over `fadeInSeconds`. False unless paused or fading to a pause.
    bool Resume(float fadeInSeconds);
    /// Follows fades and position and notices the end of the clip; call after the device's update.
    void Update(float realDeltaSeconds, const glm::vec3& listener);
    /// Pushes the volume again after a change to the group's mute or volume.
    void RefreshVolume();

private:
    enum class AfterFade { None, Stop, Pause };

    void Reset();
    void FadeTo(float target, float seconds, AfterFade after);
    float ComputeVolume() const;
    float ComputeSpatialGain(const glm::vec3& listener) const;

    SoundGroup& m_Group;
    engine::AudioDevice& m_Device;
    int m_SerialId = 0;
    std::string m_AssetName;
    PlaySoundParams m_Params;
    SoundPositionGetter m_Position;
    std::uint64_t m_StartOrder = 0;
    engine::AudioVoiceId m_Voice = engine::NoAudioVoice;
    bool m_Paused = false;
    float m_FadeGain = 1.0f;
    float m_FadeTarget = 1.0f;
    // Gain change per second while fading.
    float m_FadeRate = 0.0f;
    AfterFade m_AfterFade = AfterFade::None;
    float m_SpatialGain = 1.0f;
    float m_AppliedVolume = 0.0f;
};

}  // namespace framework
