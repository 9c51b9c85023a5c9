#pragma once

#include "tools/sfx/WavFile.h"

#include <string>
#include <vector>

namespace sfx {

// What one file must be.
struct SoundExpectation {
    int Channels = 1;
    int SampleRate = 44100;
    // A loop is checked at its seam; a one-shot at its ends (they must fade to silence).
    bool Loop = false;
    // Length range in seconds, both ends included.
    double MinSeconds = 0.03;
    double MaxSeconds = 1.5;
};

// Thresholds of SoundChecker; the defaults are what the tool's own output must meet.
struct SoundCheckLimits {
    // Accepted peak range, dBFS: the files are normalised to -1.
    double PeakMinDbfs = -1.5;
    double PeakMaxDbfs = -0.5;
    // A sample at or beyond this magnitude counts as clipped.
    int ClipLevel = 32767;
    // Largest accepted mean of a channel, as a share of full scale.
    double DcLimit = 0.002;
    // A one-shot's first and last samples must stay under this share of full scale.
    double EdgeLimit = 0.01;
    // Quietest accepted overall RMS, dBFS: below it the file is as good as silent.
    double RmsMinDbfs = -45.0;
    // The seam of a loop may be no rougher than this share of the loop's own sample steps
    // (0.999: rougher than all but the roughest thousandth is a click).
    double SeamQuantile = 0.999;
    // ... times this margin, plus two steps of the 16-bit grid so rounding alone never fails a loop.
    double SeamMargin = 1.5;
    // Envelope window, seconds.
    double WindowSeconds = 0.05;
};

// Levels of one envelope window, dBFS (-inf for digital silence is floored at -120).
struct EnvelopeWindow {
    double All = -120.0;
    double Low = -120.0;
    double Mid = -120.0;
    double High = -120.0;
};

// Findings for one file; Problems is empty when it passes.
struct CheckResult {
    std::string File;
    bool Readable = false;
    // Checked as a loop (SeamRatio) rather than a one-shot (Edge).
    bool Loop = false;
    int Channels = 0;
    int SampleRate = 0;
    double Seconds = 0.0;
    double PeakDbfs = -120.0;
    double RmsDbfs = -120.0;
    // Largest channel mean, share of full scale (signed).
    double Dc = 0.0;
    int ClippedSamples = 0;
    // One-shots: larger of |first| and |last| sample, share of full scale.
    double Edge = 0.0;
    // Loops: roughness of the seam over the allowed roughness (1 = at the limit).
    double SeamRatio = 0.0;
    std::vector<EnvelopeWindow> Envelope;
    std::vector<std::string> Problems;

    bool Passed() const { return Readable && Problems.empty(); }
};

// Measures a decoded file against what it should be.
class SoundChecker {
public:
    explicit SoundChecker(SoundCheckLimits limits = {});

    // file names the result and its messages.
    CheckResult Check(const std::string& file, const WavData& data, const SoundExpectation& expected) const;
    // A result for a file that could not be read.
    static CheckResult Unreadable(const std::string& file, const std::string& error);

private:
    SoundCheckLimits m_Limits;
};

}  // namespace sfx
