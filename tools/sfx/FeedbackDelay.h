#pragma once

#include "tools/sfx/StateVariableFilter.h"

#include <cstddef>
#include <vector>

namespace sfx {

// Echo of a FeedbackDelay.
struct FeedbackDelaySettings {
    // Time between echoes, in frames (> 0); music sets it to a note length so echoes sit on the beat.
    std::size_t DelayFrames = 11025;
    // Level of each echo relative to the previous, in [0, 0.9].
    double Feedback = 0.35;
    // Echoes lose the highs above this frequency (Hz), each one a little darker.
    double ToneHz = 3500.0;
};

// Ping-pong echo: the first repeat comes from the left, the next from the right, and so on.
class FeedbackDelay {
public:
    explicit FeedbackDelay(FeedbackDelaySettings settings = {});

    // Feeds one input sample and yields the wet left and right samples.
    void Process(float input, float& left, float& right);

private:
    FeedbackDelaySettings m_Settings;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
    std::size_t m_Index = 0;
    StateVariableFilter m_Tone;
};

}  // namespace sfx
