/*
 * Turns play requests into sounds on the agents of named groups. PlaySound gives each request a
 * serial id and starts it at once from a cached clip; otherwise the request waits in
 * m_LoadingSounds while RequestClip asks the loader, once per asset however many sounds wait for
 * it. OnClipLoaded or OnClipFailed later takes the waiting sounds out one by one and hands them to
 * Start or Fail, which call the handlers. A group has to be added before a sound is played into
 * it, and Update moves the device and then the groups.
 */
#include "framework/sound/SoundManager.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace framework {

// m_Self owns a small slot holding `this`, not the manager itself. The stored address stays right
// because the manager can be neither copied nor moved. The device must not be null: it is used
// without a check.
SoundManager::SoundManager(std::unique_ptr<engine::AudioDevice> device, SoundAssetLoader loader)
    : m_Device(std::move(device)),
      m_Loader(std::move(loader)),
      m_Self(std::make_shared<SoundManager*>(this)) {}

SoundManager::~SoundManager() = default;

bool SoundManager::AddSoundGroup(const std::string& name, int agentCount,
                                 bool avoidBeingReplacedBySamePriority) {
    if (name.empty()) {
        spdlog::warn("Sound: a sound group needs a name");
        return false;
    }
    if (agentCount < 1) {
        spdlog::warn("Sound: sound group '{}' needs at least one agent, not {}", name, agentCount);
        return false;
    }
    if (HasSoundGroup(name)) {
        spdlog::warn("Sound: sound group '{}' already exists", name);
        return false;
    }
    m_Groups.emplace(
        name, std::make_unique<SoundGroup>(name, agentCount, avoidBeingReplacedBySamePriority, *m_Device));

    // The sum includes the new group, which is kept even when the channels run short. With 32
    // channels, groups of 4 and 20 agents pass quietly, and adding one of 12 makes 36 and warns.
    int agents = 0;
    for (const auto& [groupName, group] : m_Groups) {
        agents += group->GetAgentCount();
    }
    if (agents > m_Device->GetChannelCount()) {
        spdlog::warn(
            "Sound: {} agents in all groups but only {} device channels; some sounds will be refused", agents,
            m_Device->GetChannelCount());
    }
    return true;
}

bool SoundManager::HasSoundGroup(const std::string& name) const {
    return m_Groups.count(name) != 0;
}

SoundGroup* SoundManager::GetSoundGroup(const std::string& name) {
    const auto it = m_Groups.find(name);
    return it == m_Groups.end() ? nullptr : it->second.get();
}

const SoundGroup* SoundManager::GetSoundGroup(const std::string& name) const {
    return const_cast<SoundManager*>(this)->GetSoundGroup(name);
}

int SoundManager::PlaySound(const std::string& assetName, const std::string& groupName, int loadPriority,
                            const PlaySoundParams& params, std::any userData, SoundPositionGetter position) {
    LoadingSound sound{++m_LastSerialId, assetName,           groupName,
                       params,           std::move(userData), std::move(position)};
    // Copied now because `sound` is moved away on every path below. A handler may run before this
    // method returns, so it can see the id before the caller does.
    const int serialId = sound.SerialId;
    if (!HasSoundGroup(groupName)) {
        Fail(std::move(sound), PlaySoundErrorCode::SoundGroupNotExist,
             "no sound group '" + groupName + "' for sound asset '" + assetName + "'");
        return serialId;
    }
    if (const auto cached = m_Clips.find(assetName); cached != m_Clips.end()) {
        Start(std::move(sound), cached->second);
        return serialId;
    }
    // Stored before the request: a loader that answers within the call must already find this
    // sound waiting.
    m_LoadingSounds.emplace(serialId, std::move(sound));
    RequestClip(assetName, loadPriority);
    return serialId;
}

void SoundManager::RequestClip(const std::string& assetName, int loadPriority) {
    // The sound joins the load already under way, and its own `loadPriority` is dropped; the first
    // request's priority stands.
    if (m_PendingAssets.count(assetName) != 0) {
        return;
    }
    // Without a loader the asset is never marked as pending, so a later sound tries again and can
    // succeed once a loader is set.
    if (!m_Loader) {
        OnClipFailed(assetName, "no asset loader is set");
        return;
    }
    // Marked before asking: a loader may answer before it returns.
    m_PendingAssets.insert(assetName);
    // The callbacks may run on a later frame, so they keep their own copy of the name and reach
    // the manager only through the weak reference.
    std::weak_ptr<SoundManager*> self = m_Self;
    m_Loader(
        assetName, loadPriority,
        [self, assetName](std::string bytes) {
            if (const auto manager = self.lock()) {
                (*manager)->OnClipLoaded(assetName, std::move(bytes));
            }
        },
        [self, assetName](std::string error) {
            if (const auto manager = self.lock()) {
                (*manager)->OnClipFailed(assetName, error);
            }
        });
}

// Only lists the ids and leaves the sounds in m_LoadingSounds; the callers remove each one
// themselves. The list is a snapshot, so handlers may add or cancel sounds while a caller walks
// it. Ids come out in ascending order, as the map is sorted by them.
std::vector<int> SoundManager::TakeWaitingSerialIds(const std::string& assetName) const {
    std::vector<int> serialIds;
    for (const auto& [serialId, sound] : m_LoadingSounds) {
        if (sound.AssetName == assetName) {
            serialIds.push_back(serialId);
        }
    }
    return serialIds;
}

void SoundManager::OnClipLoaded(const std::string& assetName, std::string bytes) {
    // Clearing the mark doubles as the test for a repeated answer. It happens before any handler
    // runs, so a handler that replays an asset that failed to decode starts a new load.
    if (m_PendingAssets.erase(assetName) == 0) {
        spdlog::debug("Sound: ignoring a second answer for '{}'", assetName);
        return;
    }
    std::string error;
    std::shared_ptr<const engine::AudioClip> clip =
        m_Device->LoadClip(assetName, std::move(bytes), engine::AudioClipKind::Effect, error);
    if (!clip) {
        // Not cached: a later sound asks the loader again, in case the asset is fixed or reloaded.
        for (const int serialId : TakeWaitingSerialIds(assetName)) {
            const auto it = m_LoadingSounds.find(serialId);
            if (it != m_LoadingSounds.end()) {
                LoadingSound sound = std::move(it->second);
                m_LoadingSounds.erase(it);
                Fail(std::move(sound), PlaySoundErrorCode::DecodeFailure, error);
            }
        }
        return;
    }
    // Cached before the waiting sounds start, so a success handler that plays the same asset again
    // gets the clip at once.
    m_Clips[assetName] = clip;
    // One at a time, looked up again each time: a handler may stop a sound that is still waiting.
    for (const int serialId : TakeWaitingSerialIds(assetName)) {
        const auto it = m_LoadingSounds.find(serialId);
        if (it != m_LoadingSounds.end()) {
            LoadingSound sound = std::move(it->second);
            m_LoadingSounds.erase(it);
            Start(std::move(sound), clip);
        }
    }
}

void SoundManager::OnClipFailed(const std::string& assetName, const std::string& error) {
    // The result is not checked as in OnClipLoaded, because RequestClip also comes here for an
    // asset it never marked.
    m_PendingAssets.erase(assetName);
    const std::string message = "cannot load sound asset '" + assetName + "': " + error;
    for (const int serialId : TakeWaitingSerialIds(assetName)) {
        const auto it = m_LoadingSounds.find(serialId);
        if (it != m_LoadingSounds.end()) {
            LoadingSound sound = std::move(it->second);
            m_LoadingSounds.erase(it);
            Fail(std::move(sound), PlaySoundErrorCode::LoadAssetFailure, message);
        }
    }
}

void SoundManager::Start(LoadingSound sound, const std::shared_ptr<const engine::AudioClip>& clip) {
    SoundGroup* group = GetSoundGroup(sound.GroupName);
    if (!group) {
        const std::string message =
            "no sound group '" + sound.GroupName + "' for sound asset '" + sound.AssetName + "'";
        Fail(std::move(sound), PlaySoundErrorCode::SoundGroupNotExist, message);
        return;
    }
    PlaySoundErrorCode errorCode = PlaySoundErrorCode::DeviceRefused;
    std::string error;
    const SoundAgent* agent = group->Play(sound.SerialId, sound.AssetName, clip, sound.Params,
                                          std::move(sound.Position), m_ListenerPosition, errorCode, error);
    if (!agent) {
        // Built before the call to Fail: the order of evaluating arguments is not fixed, and the
        // move could empty `sound` first.
        const std::string message = "cannot play sound asset '" + sound.AssetName + "': " + error;
        Fail(std::move(sound), errorCode, message);
        return;
    }
    if (m_OnSuccess) {
        m_OnSuccess(PlaySoundSuccessInfo{sound.SerialId, sound.AssetName, sound.GroupName, agent,
                                         std::move(sound.UserData)});
    }
}

void SoundManager::Fail(LoadingSound sound, PlaySoundErrorCode errorCode, const std::string& message) {
    // Refusals for priority are the system working as meant, not a fault worth a warning.
    if (errorCode == PlaySoundErrorCode::IgnoredDueToLowPriority) {
        spdlog::debug("Sound: sound {}: {}", sound.SerialId, message);
    } else {
        spdlog::warn("Sound: sound {}: {}", sound.SerialId, message);
    }
    if (m_OnFailure) {
        m_OnFailure(PlaySoundFailureInfo{sound.SerialId, sound.AssetName, sound.GroupName, sound.Params,
                                         errorCode, message, std::move(sound.UserData)});
    }
}

// A waiting sound is dropped without a fade and without a call to either handler. Its load goes on
// and can still fill the cache.
bool SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    if (m_LoadingSounds.erase(serialId) != 0) {
        return true;
    }
    if (SoundAgent* agent = FindSoundAgent(serialId)) {
        agent->Stop(fadeOutSeconds);
        return true;
    }
    return false;
}

void SoundManager::StopAllLoadingSounds() {
    // m_PendingAssets is left alone, so a new sound of the same asset joins the load still
    // running.
    m_LoadingSounds.clear();
}

// Sounds still waiting for their asset are not touched and will start later; StopAllLoadingSounds
// cancels those.
void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& [name, group] : m_Groups) {
        group->StopAll(fadeOutSeconds);
    }
}

bool SoundManager::IsLoadingSound(int serialId) const {
    return m_LoadingSounds.count(serialId) != 0;
}

std::vector<int> SoundManager::GetAllLoadingSoundSerialIds() const {
    std::vector<int> serialIds;
    serialIds.reserve(m_LoadingSounds.size());
    for (const auto& [serialId, sound] : m_LoadingSounds) {
        serialIds.push_back(serialId);
    }
    return serialIds;
}

bool SoundManager::PauseSound(int serialId, float fadeOutSeconds) {
    // A sound that is still loading has no agent, so it cannot be paused ahead of its start.
    SoundAgent* agent = FindSoundAgent(serialId);
    return agent && agent->Pause(fadeOutSeconds);
}

bool SoundManager::ResumeSound(int serialId, float fadeInSeconds) {
    SoundAgent* agent = FindSoundAgent(serialId);
    return agent && agent->Resume(fadeInSeconds);
}

SoundAgent* SoundManager::FindSoundAgent(int serialId) {
    // Serial ids are unique across the groups, so the first match is the only one.
    for (const auto& [name, group] : m_Groups) {
        if (SoundAgent* agent = group->FindAgent(serialId)) {
            return agent;
        }
    }
    return nullptr;
}

const SoundAgent* SoundManager::FindSoundAgent(int serialId) const {
    return const_cast<SoundManager*>(this)->FindSoundAgent(serialId);
}

void SoundManager::Update(float realDeltaSeconds) {
    m_Device->Update(realDeltaSeconds);
    for (const auto& [name, group] : m_Groups) {
        group->Update(realDeltaSeconds, m_ListenerPosition);
    }
}

}  // namespace framework
