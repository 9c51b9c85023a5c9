/*
 * Adds a decaying tail to a mono stream, one sample at a time. The same scaled input feeds both
 * sides; on each, the comb outputs are summed and then smeared by the all-passes in turn. The
 * delay lines keep their contents between calls, so samples must arrive in order and one instance
 * serves one stream.
 */
#include "tools/sfx/Reverb.h"

#include <array>

namespace sfx {

namespace {

// Prime lengths (in samples at 44.1 kHz) so the echoes of different combs never line up.
constexpr std::array<std::size_t, 8> CombLengths = {1109, 1187, 1279, 1361, 1423, 1493, 1559, 1613};
constexpr std::array<std::size_t, 4> AllPassLengths = {557, 443, 337, 227};
// The right side is this many samples longer: decorrelates the two tails.
constexpr std::size_t StereoSpread = 23;
// Keeps the sum of eight combs near unit level.
constexpr float InputGain = 0.05f;
constexpr float AllPassFeedback = 0.5f;

}  // namespace

Reverb::Reverb(ReverbSettings settings) : m_Settings(settings) {
    for (const std::size_t length : CombLengths) {
        m_Left.Combs.push_back(Comb{std::vector<float>(length, 0.0f)});
        m_Right.Combs.push_back(Comb{std::vector<float>(length + StereoSpread, 0.0f)});
    }
    for (const std::size_t length : AllPassLengths) {
        m_Left.AllPasses.push_back(AllPass{std::vector<float>(length, 0.0f)});
        m_Right.AllPasses.push_back(AllPass{std::vector<float>(length + StereoSpread, 0.0f)});
    }
}

float Reverb::ProcessSide(Side& side, float input) const {
    const auto feedback = static_cast<float>(m_Settings.RoomSize);
    const auto damping = static_cast<float>(m_Settings.Damping);
    float sum = 0.0f;
    for (Comb& comb : side.Combs) {
        // Read before the write below, so a sample returns after the full buffer length: 1109
        // samples, about 25 ms, in the shortest comb.
        const float out = comb.Buffer[comb.Index];
        // A low pass inside the loop, so each pass round it loses more treble.
        comb.Store = out * (1.0f - damping) + comb.Store * damping;
        comb.Buffer[comb.Index] = input + comb.Store * feedback;
        comb.Index = (comb.Index + 1) % comb.Buffer.size();
        sum += out;
    }
    for (AllPass& pass : side.AllPasses) {
        const float delayed = pass.Buffer[pass.Index];
        pass.Buffer[pass.Index] = sum + delayed * AllPassFeedback;
        pass.Index = (pass.Index + 1) % pass.Buffer.size();
        // Has to follow the buffer write, which still needs the stage's input.
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(float input, float& left, float& right) {
    const float scaled = input * InputGain;
    const float wetLeft = ProcessSide(m_Left, scaled);
    const float wetRight = ProcessSide(m_Right, scaled);
    const auto width = static_cast<float>(m_Settings.Width);
    const float mid = 0.5f * (wetLeft + wetRight);
    // Width 1 leaves each side as it is; 0 puts mid on both.
    left = mid + width * (wetLeft - mid);
    right = mid + width * (wetRight - mid);
}

}  // namespace sfx
