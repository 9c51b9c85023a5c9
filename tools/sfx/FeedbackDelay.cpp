/*
 * Runs two delay lines in series inside a filtered feedback loop, one frame per call, with one
 * index shared by both lines.
 */
#include "tools/sfx/FeedbackDelay.h"

#include <algorithm>

namespace sfx {

FeedbackDelay::FeedbackDelay(FeedbackDelaySettings settings)
    : m_Settings(settings),
      m_Left(std::max<std::size_t>(1, settings.DelayFrames), 0.0f),
      m_Right(std::max<std::size_t>(1, settings.DelayFrames), 0.0f),
      m_Tone(FilterMode::LowPass, settings.ToneHz) {}

// With lines of D frames, an impulse leaves on the left after D, on the right after 2D, then on
// the left again after 3D, filtered and scaled by Feedback.
void FeedbackDelay::Process(float input, float& left, float& right) {
    left = m_Left[m_Index];
    right = m_Right[m_Index];
    const float returned = m_Tone.Process(right) * static_cast<float>(m_Settings.Feedback);
    m_Left[m_Index] = input + returned;
    m_Right[m_Index] = left;
    m_Index = (m_Index + 1) % m_Left.size();
}

}  // namespace sfx
