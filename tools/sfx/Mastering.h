#pragma once

#include "tools/sfx/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace sfx {

// Level every file is brought to: a little headroom so playback resampling cannot clip.
constexpr double TargetPeakDbfs = -1.0;

// How a finished render is prepared for writing.
struct MasteringSettings {
    // A loop keeps its ends untouched (they must join); a one-shot gets fades and a DC blocker.
    bool Loop = false;
    // Fade at the start of a one-shot, seconds: short enough to keep the transient's snap.
    double FadeInSeconds = 0.0008;
    // Fade at the end of a one-shot, seconds.
    double FadeOutSeconds = 0.015;
    // Peak of the result, dBFS.
    double PeakDbfs = TargetPeakDbfs;
};

// Removes DC, fades a one-shot's ends, and scales the peak to settings.PeakDbfs. Every step keeps a
// loop periodic, so its seam stays as smooth as the render left it.
void Master(AudioBuffer& buffer, const MasteringSettings& settings);

// Largest absolute sample over all channels.
float PeakOf(const AudioBuffer& buffer);

// Interleaved 16-bit samples (full scale 32767), rounded to nearest and limited to +-32767.
std::vector<std::int16_t> ToPcm16(const AudioBuffer& buffer);

}  // namespace sfx
