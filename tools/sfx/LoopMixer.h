#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/FeedbackDelay.h"
#include "tools/sfx/Reverb.h"

#include <cstddef>
#include <optional>

namespace sfx {

// Mixes voices into a loop of fixed length so that it repeats without a seam. Everything is
// circular: a voice that rings past the end carries on at the start, and the reverb and delay run
// over the loop twice, the first pass only to fill their tails, so the echoes of the last bar sound
// under the first one just as they will when the loop repeats (exactly so whenever the tails die
// away within one loop length, as they do for every loop the tool makes).
class LoopMixer {
public:
    // channels is 1 or 2; loopFrames > 0 is the exact length of the result.
    LoopMixer(int channels, std::size_t loopFrames);

    // Room behind every voice with a reverb send; without a call there is none.
    void SetReverb(const ReverbSettings& settings) { m_Reverb = settings; }
    // Echo behind every voice with a delay send; without a call there is none.
    void SetDelay(const FeedbackDelaySettings& settings) { m_Delay = settings; }

    // Adds gain * voice starting at startFrame (any value: it wraps). pan in [-1, 1], left to right
    // with equal power (ignored in mono); the sends set how much reaches the reverb and the delay.
    void Add(const Signal& voice, std::size_t startFrame, float gain, float pan = 0.0f,
             float reverbSend = 0.0f, float delaySend = 0.0f);

    // Dry mix plus the effects' steady-state tails; the mix itself is left unchanged.
    AudioBuffer Render() const;

    std::size_t LoopFrames() const { return m_LoopFrames; }

private:
    std::size_t m_LoopFrames;
    AudioBuffer m_Dry;
    Signal m_ReverbSend;
    Signal m_DelaySend;
    std::optional<ReverbSettings> m_Reverb;
    std::optional<FeedbackDelaySettings> m_Delay;
};

}  // namespace sfx
