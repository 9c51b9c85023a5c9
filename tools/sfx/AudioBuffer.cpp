/*
 * Converts durations and MIDI notes, and builds buffers with at least one channel, which Frames()
 * relies on.
 */
#include "tools/sfx/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sfx {

std::size_t SecondsToFrames(double seconds) {
    // Negative durations give 0 frames; 0.5 seconds gives 22050.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * SampleRate));
}

double MidiToHz(double midi) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : m_Channels(static_cast<std::size_t>(std::max(1, channels)), Signal(frames, 0.0f)) {}

AudioBuffer::AudioBuffer(Signal mono) {
    m_Channels.push_back(std::move(mono));
}

}  // namespace sfx
