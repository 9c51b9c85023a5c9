/*
 * Plays one clip at a time on a device voice and recomputes its loudness as fades, distance and
 * group settings change. Start claims the voice, and Update, run each frame, moves the fade gain
 * and spatial gain on and sends the product to the device. A faded Stop or Pause only records a
 * target and a follow-up action, which Update carries out once the gain arrives. Reset clears the
 * serial id, and a zero id is what marks the agent as free.
 */
#include "framework/sound/SoundAgent.h"

#include "framework/sound/SoundGroup.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {
namespace {

// The finite check comes first because std::clamp hands NaN straight back. An infinity also takes
// the fallback, not the nearer limit.
float Sanitize(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

PlaySoundParams Sanitize(PlaySoundParams params) {
    const PlaySoundParams defaults;
    params.Time = Sanitize(params.Time, 0.0f, 1e9f, defaults.Time);
    params.VolumeInSoundGroup = Sanitize(params.VolumeInSoundGroup, 0.0f, 1.0f, defaults.VolumeInSoundGroup);
    params.FadeInSeconds = Sanitize(params.FadeInSeconds, 0.0f, 1e9f, defaults.FadeInSeconds);
    params.Pitch = Sanitize(params.Pitch, 0.0f, 1e9f, defaults.Pitch);
    params.PanStereo = Sanitize(params.PanStereo, -1.0f, 1.0f, defaults.PanStereo);
    params.SpatialBlend = Sanitize(params.SpatialBlend, 0.0f, 1.0f, defaults.SpatialBlend);
    params.MaxDistance = Sanitize(params.MaxDistance, 0.0f, 1e9f, defaults.MaxDistance);
    params.DopplerLevel = Sanitize(params.DopplerLevel, 0.0f, 1e9f, defaults.DopplerLevel);
    return params;
}

}  // namespace

SoundAgent::SoundAgent(SoundGroup& group, engine::AudioDevice& device) : m_Group(group), m_Device(device) {}

SoundAgent::~SoundAgent() {
    // The device outlives the agent, so a held voice has to be stopped here or nothing would be
    // left to control it.
    if (!IsFree()) {
        m_Device.Stop(m_Voice);
    }
}

void SoundAgent::SetMuteInSoundGroup(bool mute) {
    m_Params.MuteInSoundGroup = mute;
    RefreshVolume();
}

void SoundAgent::SetVolumeInSoundGroup(float volume) {
    // A NaN or infinite volume keeps the current one.
    m_Params.VolumeInSoundGroup = Sanitize(volume, 0.0f, 1.0f, m_Params.VolumeInSoundGroup);
    RefreshVolume();
}

bool SoundAgent::Start(int serialId, const std::string& assetName,
                       const std::shared_ptr<const engine::AudioClip>& clip, const PlaySoundParams& params,
                       SoundPositionGetter position, std::uint64_t startOrder, const glm::vec3& listener,
                       std::string& error) {
    // A zero fade makes Stop release the old voice at once, before its id is overwritten below.
    if (!IsFree()) {
        Stop(0.0f);
    }
    m_Params = Sanitize(params);
    m_Position = std::move(position);
    // A fade-in of 0.5 s starts at gain 0 and climbs at 2 per second; without one the gain starts
    // at 1 and the rate is unused.
    m_FadeGain = m_Params.FadeInSeconds > 0.0f ? 0.0f : 1.0f;
    m_FadeTarget = 1.0f;
    m_FadeRate = m_Params.FadeInSeconds > 0.0f ? 1.0f / m_Params.FadeInSeconds : 0.0f;
    m_AfterFade = AfterFade::None;
    m_Paused = false;
    // Needs the parameters and position set above, and must precede ComputeVolume so that a
    // distant sound does not start too loud.
    m_SpatialGain = ComputeSpatialGain(listener);

    engine::AudioVoiceParams voiceParams;
    voiceParams.Volume = ComputeVolume();
    voiceParams.Pan = m_Params.PanStereo;
    voiceParams.Loop = m_Params.Loop;
    voiceParams.StartSeconds = m_Params.Time;
    const engine::AudioVoiceId voice = m_Device.Play(clip, voiceParams);
    if (voice == engine::NoAudioVoice) {
        error =
            "the audio device would not start '" + assetName + "' (no free channel or start past its end)";
        // Drops the parameters and position getter already stored for the refused sound.
        Reset();
        return false;
    }
    // From here on IsFree is false, so the id is set only once a voice exists.
    m_SerialId = serialId;
    m_AssetName = assetName;
    m_StartOrder = startOrder;
    m_Voice = voice;
    m_AppliedVolume = voiceParams.Volume;
    return true;
}

void SoundAgent::Stop(float fadeOutSeconds) {
    if (IsFree()) {
        return;
    }
    // Update does not advance fades while paused, so a stop fade begun then would never finish; at
    // gain 0 there is nothing left to fade.
    if (fadeOutSeconds > 0.0f && !m_Paused && m_FadeGain > 0.0f) {
        FadeTo(0.0f, fadeOutSeconds, AfterFade::Stop);
        return;
    }
    m_Device.Stop(m_Voice);
    Reset();
}

bool SoundAgent::Pause(float fadeOutSeconds) {
    // A pending stop or pause fade also refuses the call, so a pause cannot cancel a stop.
    if (IsFree() || m_Paused || m_AfterFade != AfterFade::None) {
        return false;
    }
    if (fadeOutSeconds > 0.0f && m_FadeGain > 0.0f) {
        FadeTo(0.0f, fadeOutSeconds, AfterFade::Pause);
        return true;
    }
    m_Device.Pause(m_Voice);
    m_Paused = true;
    return true;
}

bool SoundAgent::Resume(float fadeInSeconds) {
    // A stop fade cannot be resumed; a pause fade can, and then turns round from its current gain.
    if (IsFree() || (!m_Paused && m_AfterFade != AfterFade::Pause)) {
        return false;
    }
    if (m_Paused) {
        m_Device.Resume(m_Voice);
        m_Paused = false;
    }
    if (fadeInSeconds > 0.0f) {
        FadeTo(1.0f, fadeInSeconds, AfterFade::None);
    } else {
        m_FadeGain = 1.0f;
        m_FadeTarget = 1.0f;
        m_FadeRate = 0.0f;
        m_AfterFade = AfterFade::None;
    }
    RefreshVolume();
    return true;
}

void SoundAgent::Update(float realDeltaSeconds, const glm::vec3& listener) {
    if (IsFree()) {
        return;
    }
    // Checked before any fade work, so that a voice whose clip has ended gets no further calls and
    // the agent becomes free.
    if (!m_Device.IsPlaying(m_Voice)) {
        Reset();
        return;
    }
    if (!m_Paused && m_FadeGain != m_FadeTarget) {
        const float step = m_FadeRate * std::max(realDeltaSeconds, 0.0f);
        // Clamping to the target makes the equality test below exact. At rate 2, a 0.1 s frame
        // moves the gain by 0.2.
        m_FadeGain = m_FadeGain < m_FadeTarget ? std::min(m_FadeGain + step, m_FadeTarget)
                                               : std::max(m_FadeGain - step, m_FadeTarget);
        if (m_FadeGain == m_FadeTarget) {
            const AfterFade after = std::exchange(m_AfterFade, AfterFade::None);
            if (after == AfterFade::Stop) {
                m_Device.Stop(m_Voice);
                Reset();
                return;
            }
            // After pausing, control falls through so that the final zero gain still reaches the
            // device.
            if (after == AfterFade::Pause) {
                m_Device.Pause(m_Voice);
                m_Paused = true;
            }
        }
    }
    m_SpatialGain = ComputeSpatialGain(listener);
    RefreshVolume();
}

void SoundAgent::RefreshVolume() {
    if (IsFree()) {
        return;
    }
    const float volume = ComputeVolume();
    if (volume != m_AppliedVolume) {
        m_Device.SetVolume(m_Voice, volume);
        m_AppliedVolume = volume;
    }
}

// Makes no device call, so a voice that is still playing must be stopped first.
void SoundAgent::Reset() {
    m_SerialId = 0;
    m_AssetName.clear();
    m_Params = PlaySoundParams{};
    m_Position = nullptr;
    m_StartOrder = 0;
    m_Voice = engine::NoAudioVoice;
    m_Paused = false;
    m_FadeGain = 1.0f;
    m_FadeTarget = 1.0f;
    m_FadeRate = 0.0f;
    m_AfterFade = AfterFade::None;
    m_SpatialGain = 1.0f;
    m_AppliedVolume = 0.0f;
}

void SoundAgent::FadeTo(float target, float seconds, AfterFade after) {
    // The rate is set so the fade takes `seconds` from wherever the gain is now.
    m_FadeTarget = target;
    // Callers pass seconds above zero. Going from 0.5 to 0 over 2 s gives 0.25 per second; the
    // rate has no sign, as Update picks the direction.
    m_FadeRate = std::abs(target - m_FadeGain) / seconds;
    m_AfterFade = after;
}

float SoundAgent::ComputeVolume() const {
    if (m_Group.IsMuted() || m_Params.MuteInSoundGroup) {
        return 0.0f;
    }
    return m_Group.GetVolume() * m_Params.VolumeInSoundGroup * m_FadeGain * m_SpatialGain;
}

float SoundAgent::ComputeSpatialGain(const glm::vec3& listener) const {
    if (!m_Position || m_Params.SpatialBlend <= 0.0f) {
        return 1.0f;
    }
    const float distance = glm::distance(m_Position(), listener);
    // A zero MaxDistance counts as silent, which avoids dividing by zero.
    const float distanceGain =
        m_Params.MaxDistance > 0.0f ? std::clamp(1.0f - distance / m_Params.MaxDistance, 0.0f, 1.0f) : 0.0f;
    // Blends between no attenuation and the full distance gain: at distance 25 of 100 the gain is
    // 0.75, and a blend of 0.5 gives 0.875.
    return 1.0f + (distanceGain - 1.0f) * m_Params.SpatialBlend;
}

}  // namespace framework
