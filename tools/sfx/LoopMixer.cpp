/*
 * Sums voices into fixed-length circular buffers: the dry mix and two mono sends. Rendering copies
 * the dry mix and adds each configured effect, run over its send, so voices may come in any order
 * before it.
 */
#include "tools/sfx/LoopMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Runs a stereo-out effect over a periodic input: one pass to reach the steady state the loop
// will have on every later repeat, a second pass whose output is kept and added to out.
template <typename Effect>
void AddCircular(Effect effect, const Signal& send, AudioBuffer& out) {
    const std::size_t n = send.size();
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        effect.Process(send[i], left, right);
    }
    for (std::size_t i = 0; i < n; ++i) {
        effect.Process(send[i], left, right);
        if (out.Channels() == 1) {
            out.Channel(0)[i] += 0.5f * (left + right);
        } else {
            out.Channel(0)[i] += left;
            out.Channel(1)[i] += right;
        }
    }
}

}  // namespace

// The clamped m_LoopFrames sizes the buffers because it is declared before them; raising 0 to 1
// also keeps the modulo in Add defined.
LoopMixer::LoopMixer(int channels, std::size_t loopFrames)
    : m_LoopFrames(std::max<std::size_t>(1, loopFrames)),
      m_Dry(std::clamp(channels, 1, 2), m_LoopFrames),
      m_ReverbSend(m_LoopFrames, 0.0f),
      m_DelaySend(m_LoopFrames, 0.0f) {}

void LoopMixer::Add(const Signal& voice, std::size_t startFrame, float gain, float pan, float reverbSend,
                    float delaySend) {
    // Pan 0 gives an angle of pi/4 and a gain of 1 on both sides, matching mono; pan 1 gives 0 and
    // about 1.414.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const bool mono = m_Dry.Channels() == 1;
    const auto leftGain = static_cast<float>(mono ? 1.0 : std::cos(angle) * std::numbers::sqrt2);
    const auto rightGain = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    std::size_t at = startFrame % m_LoopFrames;
    for (const float sample : voice) {
        const float value = gain * sample;
        m_Dry.Channel(0)[at] += leftGain * value;
        if (!mono) {
            m_Dry.Channel(1)[at] += rightGain * value;
        }
        m_ReverbSend[at] += reverbSend * value;
        m_DelaySend[at] += delaySend * value;
        // A voice longer than the loop wraps repeatedly and adds onto itself.
        at = at + 1 == m_LoopFrames ? 0 : at + 1;
    }
}

AudioBuffer LoopMixer::Render() const {
    AudioBuffer out = m_Dry;
    if (m_Reverb) {
        // A fresh effect is built for each render, so repeated calls start from the same state.
        AddCircular(Reverb(*m_Reverb), m_ReverbSend, out);
    }
    if (m_Delay) {
        AddCircular(FeedbackDelay(*m_Delay), m_DelaySend, out);
    }
    return out;
}

}  // namespace sfx
