#pragma once

#include "engine/audio/AudioDevice.h"
#include "framework/sound/PlaySoundInfo.h"
#include "framework/sound/SoundAgent.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace framework {

/// A named set of agents sharing a mute flag and a volume ("Music", "Sound", "UISound"). Its mute and
/// volume are plain state that the launch writes from the settings store; changing them reaches the
/// group's playing sounds at once. Owned by the sound manager.
class SoundGroup {
public:
    /// `agentCount` >= 1 sounds can play at once; `device` outlives the group.
    SoundGroup(std::string name, int agentCount, bool avoidBeingReplacedBySamePriority,
               engine::AudioDevice& device);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    /// The name sounds are played into, e.g. "Sound".
    const std::string& GetName() const { return m_Name; }
    /// When true, a new sound only takes a busy agent from a strictly lower priority; default false.
    bool GetAvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
    /// Takes effect from the next sound asked for.
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }

    /// Default false. Muting silences the playing sounds at once; unmuting brings them back.
    bool IsMuted() const { return m_Muted; }
    void SetMute(bool mute);
    /// 0..1, default 1; out-of-range values are clamped, non-finite ones ignored.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);

    /// Sounds it can play at once; fixed at creation.
    int GetAgentCount() const { return static_cast<int>(m_Agents.size()); }
    /// Agent 0 .. GetAgentCount() - 1; throws std::out_of_range otherwise.
    const SoundAgent& GetAgent(int index) const { return *m_Agents.at(static_cast<std::size_t>(index)); }
    /// Agents holding a sound now.
    int GetPlayingCount() const;

    /// The agent holding that sound, or null.
    SoundAgent* FindAgent(int serialId);
    const SoundAgent* FindAgent(int serialId) const;

    /// Starts a loaded clip on an agent:
    /// 1. a free agent if there is one, else one fading out to a stop;
    /// 2. else the busy agent of the lowest priority below `params.Priority`, the oldest first among equals;
    /// 3. else, unless same-priority replacement is avoided, the oldest busy agent of equal priority.
    /// The replaced sound stops at once. Null with `errorCode` and `error` set when nothing may be taken or
    /// the device refuses.
    SoundAgent* Play(int serialId, const std::string& assetName,
                     const std::shared_ptr<const engine::AudioClip>& clip, const PlaySoundParams& params,
                     SoundPositionGetter position, const glm::vec3& listener, PlaySoundErrorCode& errorCode,
                     std::string& error);
    /// Stops every sound of the group, fading out over `fadeOutSeconds`.
    void StopAll(float fadeOutSeconds);
    /// Updates every agent; the device has been updated first.
    void Update(float realDeltaSeconds, const glm::vec3& listener);

private:
    SoundAgent* PickAgent(int priority);
    void RefreshVolumes();

    std::string m_Name;
    bool m_AvoidBeingReplacedBySamePriority;
    bool m_Muted = false;
    float m_Volume = 1.0f;
    std::vector<std::unique_ptr<SoundAgent>> m_Agents;
    std::uint64_t m_StartCount = 0;
};

}  // namespace framework
