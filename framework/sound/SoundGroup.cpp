/*
 * Shares a fixed pool of agents among the sounds of one group and decides which sound gives way
 * when the pool is full. Play asks PickAgent for an agent, stops whatever it holds, then starts
 * the new clip on it with a rising start number that later tells older sounds from newer ones.
 * Mute and volume live in the group and are pushed to the agents through RefreshVolumes, while
 * Update and StopAll reach the agents in pool order.
 */
#include "framework/sound/SoundGroup.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {

SoundGroup::SoundGroup(std::string name, int agentCount, bool avoidBeingReplacedBySamePriority,
                       engine::AudioDevice& device)
    : m_Name(std::move(name)), m_AvoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority) {
    // A negative count would turn into a huge size here, so it is raised to 0; the loop then adds
    // no agents either.
    m_Agents.reserve(static_cast<std::size_t>(std::max(agentCount, 0)));
    for (int i = 0; i < agentCount; ++i) {
        m_Agents.push_back(std::make_unique<SoundAgent>(*this, device));
    }
}

SoundGroup::~SoundGroup() = default;

void SoundGroup::SetMute(bool mute) {
    m_Muted = mute;
    RefreshVolumes();
}

void SoundGroup::SetVolume(float volume) {
    // NaN would pass through the clamp unchanged, so it is refused first and the old volume stays;
    // 1.5 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(volume)) {
        return;
    }
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

int SoundGroup::GetPlayingCount() const {
    return static_cast<int>(
        std::count_if(m_Agents.begin(), m_Agents.end(),
                      [](const std::unique_ptr<SoundAgent>& agent) { return !agent->IsFree(); }));
}

SoundAgent* SoundGroup::FindAgent(int serialId) {
    if (serialId <= 0) {
        return nullptr;
    }
    for (const std::unique_ptr<SoundAgent>& agent : m_Agents) {
        if (agent->GetSerialId() == serialId) {
            return agent.get();
        }
    }
    return nullptr;
}

const SoundAgent* SoundGroup::FindAgent(int serialId) const {
    return const_cast<SoundGroup*>(this)->FindAgent(serialId);
}

// One pass ranks the candidates, and a free agent ends it early. With agents at priorities 3, 1, 1
// started 5th, 9th and 7th, a request of priority 2 skips the first, takes the second as `lower`,
// then swaps it for the third, which is older.
SoundAgent* SoundGroup::PickAgent(int priority) {
    SoundAgent* stopping = nullptr;
    SoundAgent* lower = nullptr;
    SoundAgent* same = nullptr;
    for (const std::unique_ptr<SoundAgent>& agent : m_Agents) {
        if (agent->IsFree()) {
            return agent.get();
        }
        // A sound fading out to its stop is already on its way out, whatever its priority.
        if (agent->IsStopping()) {
            stopping = stopping ? stopping : agent.get();
            continue;
        }
        const int busy = agent->GetPriority();
        if (busy < priority) {
            if (!lower || busy < lower->GetPriority() ||
                (busy == lower->GetPriority() && agent->GetStartOrder() < lower->GetStartOrder())) {
                lower = agent.get();
            }
        } else if (busy == priority && !m_AvoidBeingReplacedBySamePriority) {
            if (!same || agent->GetStartOrder() < same->GetStartOrder()) {
                same = agent.get();
            }
        }
    }
    if (stopping) {
        return stopping;
    }
    return lower ? lower : same;
}

SoundAgent* SoundGroup::Play(int serialId, const std::string& assetName,
                             const std::shared_ptr<const engine::AudioClip>& clip,
                             const PlaySoundParams& params, SoundPositionGetter position,
                             const glm::vec3& listener, PlaySoundErrorCode& errorCode, std::string& error) {
    SoundAgent* agent = PickAgent(params.Priority);
    if (!agent) {
        errorCode = PlaySoundErrorCode::IgnoredDueToLowPriority;
        error = fmt::format("sound group '{}' has all {} agents busy with sounds of priority {} or more",
                            m_Name, m_Agents.size(), params.Priority);
        return nullptr;
    }
    // The replaced sound gives up its channel before the new one asks for it.
    agent->Stop(0.0f);
    // The start number goes up even if the device refuses, which only leaves a gap in the order.
    // The sound stopped above is not brought back in that case.
    if (!agent->Start(serialId, assetName, clip, params, std::move(position), ++m_StartCount, listener,
                      error)) {
        errorCode = PlaySoundErrorCode::DeviceRefused;
        return nullptr;
    }
    return agent;
}

void SoundGroup::StopAll(float fadeOutSeconds) {
    for (const std::unique_ptr<SoundAgent>& agent : m_Agents) {
        agent->Stop(fadeOutSeconds);
    }
}

void SoundGroup::Update(float realDeltaSeconds, const glm::vec3& listener) {
    for (const std::unique_ptr<SoundAgent>& agent : m_Agents) {
        agent->Update(realDeltaSeconds, listener);
    }
}

void SoundGroup::RefreshVolumes() {
    for (const std::unique_ptr<SoundAgent>& agent : m_Agents) {
        agent->RefreshVolume();
    }
}

}  // namespace framework
