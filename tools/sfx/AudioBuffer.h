#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// Every file the tool writes uses this rate.
constexpr int SampleRate = 44100;

// One channel of float samples, nominally in [-1, 1].
using Signal = std::vector<float>;

// Frames in a duration, rounded to the nearest frame.
std::size_t SecondsToFrames(double seconds);
// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes detune.
double MidiToHz(double midi);

// Planar float audio at SampleRate: one Signal per channel, all the same length.
class AudioBuffer {
public:
    // channels >= 1; every sample starts at 0.
    AudioBuffer(int channels, std::size_t frames);
    // Wraps one mono signal.
    explicit AudioBuffer(Signal mono);

    int Channels() const { return static_cast<int>(m_Channels.size()); }
    std::size_t Frames() const { return m_Channels.front().size(); }
    double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
    // Samples of one channel, index < Channels().
    Signal& Channel(int index) { return m_Channels[static_cast<std::size_t>(index)]; }
    const Signal& Channel(int index) const { return m_Channels[static_cast<std::size_t>(index)]; }

private:
    std::vector<Signal> m_Channels;
};

}  // namespace sfx
