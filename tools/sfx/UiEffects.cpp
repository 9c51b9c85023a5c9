/*
 * Builds the interface sounds by layering synthesised voices. A renderer sizes one Signal, mixes
 * voices into it with AddInto, which takes a start frame and a gain, and moves the result into an
 * AudioBuffer. The Signal's size fixes the length of the sound, because AddInto does not extend
 * it.
 */
#include "tools/sfx/UiEffects.h"

#include "tools/sfx/Voices.h"

#include <utility>

namespace sfx {

namespace {

std::size_t At(double seconds) {
    return SecondsToFrames(seconds);
}

// A panel's whoosh: a soft band of air plus a faint tone gliding the same way.
AudioBuffer PanelWhoosh(Random& random, double length, double fromHz, double toHz, double peakAt) {
    Signal out(At(length));
    // The direction picks a turning point between the two ends, so the sweep keeps going one way:
    // 350 to 3000 Hz turns at 2400, and 3000 to 350 Hz at 2100.
    const bool rising = toHz > fromHz;
    AddInto(out,
            NoiseSweep(random, {.Length = length,
                                .StartHz = fromHz,
                                .PeakHz = rising ? toHz * 0.8 : fromHz * 0.7,
                                .EndHz = toHz,
                                .PeakAt = peakAt,
                                .Q = 1.3,
                                .Body = 0.3}),
            0, 1.0f);
    // The attack lasts as long as the noise takes to reach its peak, 0.3 * 0.7 = 0.21 s when
    // opening, so tone and air swell together.
    AddInto(out,
            Thump({.StartHz = rising ? 300.0 : 620.0,
                   .EndHz = rising ? 620.0 : 300.0,
                   .GlideTau = length * 0.4,
                   .Attack = length * peakAt,
                   .Decay = length * 0.3,
                   .Length = length,
                   .Drive = 1.0}),
            0, 0.06f);
    return AudioBuffer(std::move(out));
}

}  // namespace

AudioBuffer RenderButtonClick(Random& random) {
    // Longer than the 0.05 s voices, so none is cut by the buffer. All the layers start at frame 0
    // and are heard as one click.
    Signal out(At(0.06));
    // A bright tick on a short wooden body, with a breath of noise for the edge.
    AddInto(out,
            Thump({.StartHz = 2600.0,
                   .EndHz = 1700.0,
                   .GlideTau = 0.004,
                   .Attack = 0.0003,
                   .Decay = 0.006,
                   .Length = 0.05,
                   .Drive = 1.0}),
            0, 0.7f);
    AddInto(out,
            Thump({.StartHz = 1100.0,
                   .EndHz = 800.0,
                   .GlideTau = 0.01,
                   .Attack = 0.0004,
                   .Decay = 0.012,
                   .Length = 0.05,
                   .Drive = 1.0}),
            0, 0.45f);
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::HighPass,
                                .CutoffHz = 4000.0,
                                .Q = 0.7,
                                .Attack = 0.0002,
                                .Decay = 0.0025,
                                .Length = 0.02}),
            0, 0.5f);
    return AudioBuffer(std::move(out));
}

// Both tones are computed without noise, so the generator goes unused; the signature matches the
// other renderers.
AudioBuffer RenderToggle(Random& /*random*/) {
    Signal out(At(0.17));
    const BellSettings blip{
        .Ratio = 1.0, .Index = 0.5, .IndexDecay = 0.02, .Attack = 0.002, .Decay = 0.04, .Length = 0.06};
    // E5 then B5, a fifth up.
    AddInto(out, Bell(MidiToHz(76), blip), 0, 0.8f);
    // Starts at 65 ms, after the first 60 ms tone has ended, so the two do not overlap. It ends at
    // 125 ms, inside the 170 ms buffer.
    AddInto(out, Bell(MidiToHz(83), blip), At(0.065), 0.8f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderPanelOpen(Random& random) {
    return PanelWhoosh(random, 0.3, 350.0, 3000.0, 0.7);
}

AudioBuffer RenderPanelClose(Random& random) {
    // The opening's frequencies swapped, with the peak early, at 0.28 * 0.3 = 0.084 s.
    return PanelWhoosh(random, 0.28, 3000.0, 350.0, 0.3);
}

}  // namespace sfx
