#pragma once

#include "engine/audio/AudioDevice.h"
#include "framework/sound/PlaySoundInfo.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundAgent.h"
#include "framework/sound/SoundGroup.h"

#include <glm/vec3.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace framework {

/// Reads a sound asset's file bytes, then calls exactly one of the two callbacks, now or on a later frame
/// (on the game thread). The callbacks stay safe to call after the sound manager is gone.
using SoundAssetLoader = std::function<void(const std::string& assetName, int priority,
                                            std::function<void(std::string bytes)> onLoaded,
                                            std::function<void(std::string error)> onFailed)>;

/// The sound player: plays sound assets in named groups of agents on one audio device. It reads no files;
/// clips come from the injected loader and are cached by asset name for the manager's life. Play results
/// are reported through the success and failure handlers, each at most once per serial id.
class SoundManager {
public:
    /// Owns `device`; `loader` may be empty (every load then fails) and set later.
    SoundManager(std::unique_ptr<engine::AudioDevice> device, SoundAssetLoader loader);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// The device, for music and for queries on voices.
    engine::AudioDevice& GetDevice() { return *m_Device; }
    const engine::AudioDevice& GetDevice() const { return *m_Device; }
    /// Replaces the loader for loads asked from now on; answers to earlier requests still arrive.
    void SetAssetLoader(SoundAssetLoader loader) { m_Loader = std::move(loader); }

    /// Adds a group that plays up to `agentCount` (>= 1) sounds at once. False (logged) for an empty or
    /// taken name or a count below 1.
    bool AddSoundGroup(const std::string& name, int agentCount,
                       bool avoidBeingReplacedBySamePriority = false);
    /// True once a group of that name was added.
    bool HasSoundGroup(const std::string& name) const;
    /// The group of that name, or null; lives as long as the manager.
    SoundGroup* GetSoundGroup(const std::string& name);
    const SoundGroup* GetSoundGroup(const std::string& name) const;
    /// Groups added so far.
    int GetSoundGroupCount() const { return static_cast<int>(m_Groups.size()); }

    /// Asks for a sound to play in a group once its asset has loaded (at `loadPriority`); a cached clip
    /// starts at once. Returns the sound's serial id (1, 2, 3, ...) even when it fails straight away, as it
    /// does for an unknown group: the failure handler names the same id. `position`, if given, is asked
    /// each frame for the distance attenuation of `params.SpatialBlend`.
    int PlaySound(const std::string& assetName, const std::string& groupName, int loadPriority,
                  const PlaySoundParams& params = {}, std::any userData = {},
                  SoundPositionGetter position = {});
    /// Stops a playing sound (fading out over `fadeOutSeconds`) or cancels a loading one, which then never
    /// starts. False if the id names neither.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    /// Cancels every sound still waiting for its asset; their loads still fill the cache.
    void StopAllLoadingSounds();
    /// Stops every playing sound of every group.
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    /// True while the sound waits for its asset.
    bool IsLoadingSound(int serialId) const;
    /// Serial ids of the sounds waiting for their asset, oldest first.
    std::vector<int> GetAllLoadingSoundSerialIds() const;
    /// Pauses a playing sound after fading out over `fadeOutSeconds`. False if it is not playing.
    bool PauseSound(int serialId, float fadeOutSeconds = 0.0f);
    /// Resumes a paused sound, fading in over `fadeInSeconds`. False if it is not paused.
    bool ResumeSound(int serialId, float fadeInSeconds = 0.0f);
    /// The agent playing that sound (paused and fading ones included), or null.
    SoundAgent* FindSoundAgent(int serialId);
    const SoundAgent* FindSoundAgent(int serialId) const;
    /// True if a clip for that asset is cached.
    bool HasCachedClip(const std::string& assetName) const { return m_Clips.count(assetName) != 0; }

    /// Where the listener is in world units (default the origin); used by spatial sounds.
    void SetListenerPosition(const glm::vec3& position) { m_ListenerPosition = position; }
    const glm::vec3& GetListenerPosition() const { return m_ListenerPosition; }

    /// Called once for each sound that starts, during `PlaySound` (cached clip) or the loader's callback.
    void SetPlaySoundSuccessHandler(std::function<void(const PlaySoundSuccessInfo&)> handler) {
        m_OnSuccess = std::move(handler);
    }
    /// Called once for each sound that will not play; a cancelled sound reports nothing.
    void SetPlaySoundFailureHandler(std::function<void(const PlaySoundFailureInfo&)> handler) {
        m_OnFailure = std::move(handler);
    }

    /// Advances the device, fades, positions and the end of clips. Call once per frame with real time.
    void Update(float realDeltaSeconds);

private:
    struct LoadingSound {
        int SerialId = 0;
        std::string AssetName;
        std::string GroupName;
        PlaySoundParams Params;
        std::any UserData;
        SoundPositionGetter Position;
    };

    void RequestClip(const std::string& assetName, int loadPriority);
    void OnClipLoaded(const std::string& assetName, std::string bytes);
    void OnClipFailed(const std::string& assetName, const std::string& error);
    std::vector<int> TakeWaitingSerialIds(const std::string& assetName) const;
    void Start(LoadingSound sound, const std::shared_ptr<const engine::AudioClip>& clip);
    void Fail(LoadingSound sound, PlaySoundErrorCode errorCode, const std::string& message);

    // Declared first so that it is destroyed last: groups, agents and clips all refer to it.
    std::unique_ptr<engine::AudioDevice> m_Device;
    SoundAssetLoader m_Loader;
    std::map<std::string, std::unique_ptr<SoundGroup>> m_Groups;
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> m_Clips;
    // Sounds waiting for their asset, by serial id (so they start in the order they were asked for).
    std::map<int, LoadingSound> m_LoadingSounds;
    // Assets asked of the loader and not yet answered: a second sound of the same asset waits for the same
    // load.
    std::unordered_set<std::string> m_PendingAssets;
    std::function<void(const PlaySoundSuccessInfo&)> m_OnSuccess;
    std::function<void(const PlaySoundFailureInfo&)> m_OnFailure;
    glm::vec3 m_ListenerPosition{0.0f};
    int m_LastSerialId = 0;
    // Loader callbacks hold a weak reference to this and do nothing once the manager is gone.
    std::shared_ptr<SoundManager*> m_Self;
};

}  // namespace framework
