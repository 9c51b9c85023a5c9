/*
 * Builds each game sound in code by layering short synthesized voices (thumps, filtered noise,
 * bells, leads, pads and basses) at chosen times and gains. The one-shot sounds allocate a
 * fixed-length mono signal, add their layers, in some cases put a reverb over the sum, and move
 * the signal into the result. The hoof loop goes through a LoopMixer instead, so its tails wrap
 * round. Random is one stream passed from layer to layer, so adding, removing or reordering a
 * layer that draws from it changes the layers after it, even with the same seed.
 */
#include "tools/sfx/GameEffects.h"

#include "tools/sfx/Envelope.h"
#include "tools/sfx/LoopMixer.h"
#include "tools/sfx/StateVariableFilter.h"
#include "tools/sfx/Voices.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace sfx {

namespace {

// Start times and buffer lengths both go through this one conversion, so an offset and the buffer
// it lands in are measured alike.
std::size_t At(double seconds) {
    return SecondsToFrames(seconds);
}

// Ground contact of a hoof or body: low thump, a little dirt, optionally a hard clack on top.
void AddImpact(Signal& out, Random& random, double when, float weight, double pitch, double clack) {
    // One draw serves both the thump and the clack, so a hit sounds higher or lower as a whole. A
    // pitch of 120 Hz lands between about 113 and 127 Hz, and the clack's band between about 1692
    // and 1908 Hz.
    const double jitter = random.Range(0.94f, 1.06f);
    AddInto(out,
            Thump({.StartHz = pitch * jitter,
                   .EndHz = 45.0,
                   .GlideTau = 0.025,
                   .Attack = 0.002,
                   .Decay = 0.09,
                   .Length = 0.32,
                   .Drive = 1.8}),
            At(when), weight);
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::LowPass,
                                .CutoffHz = 800.0,
                                .Q = 0.7,
                                .Attack = 0.002,
                                .Decay = 0.05,
                                .Length = 0.25}),
            At(when), 2.5f * weight);
    // The clack is scaled by the weight as well, so a light hit also clacks less: clack 0.5 at
    // weight 0.6 gives a gain of 0.3. With clack 0 the layer is not rendered at all.
    if (clack > 0.0) {
        AddInto(out,
                NoiseBurst(random, {.Mode = FilterMode::BandPass,
                                    .CutoffHz = 1800.0 * jitter,
                                    .Q = 1.5,
                                    .Attack = 0.0005,
                                    .Decay = 0.02,
                                    .Length = 0.12}),
                At(when), static_cast<float>(clack * weight));
    }
}

}  // namespace

AudioBuffer RenderHoofRun(Random& random) {
    // The length is the loop's period and must stay equal to two strides: the strides start at
    // 0.030 and 0.430 s, 0.4 s apart, and the next repeat starts at 0.830 s. Changing it without
    // moving the beats makes the gallop limp at the seam.
    LoopMixer mixer(1, At(0.8));
    mixer.SetReverb({.RoomSize = 0.5, .Damping = 0.5, .Width = 0.0});
    // Two strides of the three-beat canter. The third beat is the leading foreleg and lands
    // hardest; the gap after it is the moment all four hooves are off the ground, and the loop's
    // seam sits in that gap.
    struct Beat {
        double When;
        float Weight;
    };
    // Times are seconds from the loop's start. The second stride is not an exact copy of the
    // first: its beats fall 0, 92 and 185 ms after its start, against 0, 95 and 190 ms, and its
    // weights differ slightly.
    constexpr std::array<Beat, 6> Beats = {{
        {0.030, 0.75f},
        {0.125, 0.65f},
        {0.220, 1.00f},
        {0.430, 0.72f},
        {0.522, 0.66f},
        {0.615, 0.95f},
    }};
    for (const Beat& beat : Beats) {
        // The same factor tunes the thump and the click of one beat, so they still sound like one
        // hoof. The low-pass layer keeps its fixed cutoff.
        const float jitter = random.Range(0.95f, 1.05f);
        // The shift of up to 3 ms loosens the rhythm. The earliest beat is at 0.030 s, so the time
        // cannot go below zero; a new beat nearer to 0 than 3 ms could, and a negative time has no
        // place in an unsigned frame index.
        const std::size_t start = At(beat.When + random.Range(-0.003f, 0.003f));
        // The last thump starts near 0.615 s and lasts 0.25 s, so about 65 ms of it runs past the
        // 0.8 s loop. The mixer carries that part on at the start, which is why these voices need
        // no shortening.
        mixer.Add(Thump({.StartHz = 150.0 * jitter,
                         .EndHz = 62.0,
                         .GlideTau = 0.018,
                         .Attack = 0.0015,
                         .Decay = 0.045,
                         .Length = 0.25,
                         .Drive = 1.5}),
                  start, 0.9f * beat.Weight, 0.0f, 0.12f);
        mixer.Add(NoiseBurst(random, {.Mode = FilterMode::BandPass,
                                      .CutoffHz = 2300.0 * jitter,
                                      .Q = 2.0,
                                      .Attack = 0.0005,
                                      .Decay = 0.008,
                                      .Length = 0.06}),
                  start, 2.2f * beat.Weight, 0.0f, 0.12f);
        // The soft ground layer comes 4 ms after the hoof and has a slower attack, so it follows
        // the click instead of blurring it. It also sends less to the reverb, 0.08 against 0.12.
        mixer.Add(NoiseBurst(random, {.Mode = FilterMode::LowPass,
                                      .CutoffHz = 1100.0,
                                      .Q = 0.7,
                                      .Attack = 0.003,
                                      .Decay = 0.045,
                                      .Length = 0.22}),
                  start + At(0.004), 1.6f * beat.Weight, 0.0f, 0.08f);
    }
    return mixer.Render();
}

AudioBuffer RenderDashWhoosh(Random& random) {
    Signal out(At(0.5));
    // PeakAt is a share of Length, so this sweep peaks 0.2 s in. The second one peaks at 0.03 +
    // 0.42 * 0.44, about 0.215 s, close enough for the two to be heard as one gust.
    AddInto(out,
            NoiseSweep(random, {.Length = 0.5,
                                .StartHz = 350.0,
                                .PeakHz = 3200.0,
                                .EndHz = 700.0,
                                .PeakAt = 0.4,
                                .Q = 1.4,
                                .Body = 0.6}),
            0, 1.0f);
    // A thinner band an octave up, a moment late: the air tearing past the lance.
    AddInto(out,
            NoiseSweep(random, {.Length = 0.44,
                                .StartHz = 700.0,
                                .PeakHz = 6000.0,
                                .EndHz = 1400.0,
                                .PeakAt = 0.42,
                                .Q = 2.0,
                                .Body = 0.0}),
            At(0.03), 0.45f);
    // Moving the signal hands its samples over, so out must not be used after this point.
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderLanceHit(Random& random) {
    Signal out(At(0.7));
    // This thump and the two noise layers below all start at frame 0 with attacks of 1 ms or less,
    // so they are heard as one blow. Shifting one of them would split the hit.
    AddInto(out,
            Thump({.StartHz = 170.0,
                   .EndHz = 48.0,
                   .GlideTau = 0.028,
                   .Attack = 0.001,
                   .Decay = 0.11,
                   .Length = 0.5,
                   .Drive = 2.2}),
            0, 1.0f);
    // The crack of the strike, then the dull body of the blow.
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::LowPass,
                                .CutoffHz = 3500.0,
                                .Q = 0.8,
                                .Attack = 0.0005,
                                .Decay = 0.012,
                                .Length = 0.1}),
            0, 1.4f);
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::BandPass,
                                .CutoffHz = 700.0,
                                .Q = 1.0,
                                .Attack = 0.001,
                                .Decay = 0.04,
                                .Length = 0.2}),
            0, 1.6f);
    // Steel: partials in the ratios of a struck bar, the highest dying first.
    constexpr std::array<Partial, 5> Steel = {{
        {1.00, 0.50, 0.30},
        {1.51, 0.35, 0.22},
        {2.23, 0.25, 0.16},
        {2.97, 0.16, 0.11},
        {4.12, 0.10, 0.07},
    }};
    // The steel enters 4 ms late, after the other layers' attacks are over. The first column
    // multiplies the 1180 Hz base, so the top partial lies near 4862 Hz.
    AddInto(out, Ring(1180.0, 0.62, Steel), At(0.004), 0.35f);
    // The reverb works on what is already in the buffer, so it has to come last: a layer added
    // after it would stay dry.
    AddReverb(out, {.RoomSize = 0.6, .Damping = 0.45, .Width = 0.0}, 0.25f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderEnemyPick(Random& random) {
    Signal out(At(0.35));
    // Pop: a quick upward blip.
    AddInto(out,
            Thump({.StartHz = 210.0,
                   .EndHz = 640.0,
                   .GlideTau = 0.03,
                   .Attack = 0.002,
                   .Decay = 0.05,
                   .Length = 0.3,
                   .Drive = 1.3}),
            0, 0.8f);
    // Whoomp: a puff of low air and a soft rising body under it.
    AddInto(out,
            NoiseSweep(random, {.Length = 0.16,
                                .StartHz = 180.0,
                                .PeakHz = 900.0,
                                .EndHz = 250.0,
                                .PeakAt = 0.3,
                                .Q = 0.9,
                                .Body = 1.0}),
            0, 1.5f);
    // The 6 ms attack is three times as long as the pop's, so the body swells in beneath it
    // without adding a second click.
    AddInto(out,
            Thump({.StartHz = 90.0,
                   .EndHz = 140.0,
                   .GlideTau = 0.05,
                   .Attack = 0.006,
                   .Decay = 0.07,
                   .Length = 0.3,
                   .Drive = 1.0}),
            0, 0.6f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderThrowOff(Random& random) {
    Signal out(At(1.1));
    // The swing: a slow heavy sweep, with a thinner edge on top.
    AddInto(out,
            NoiseSweep(random, {.Length = 0.42,
                                .StartHz = 160.0,
                                .PeakHz = 1100.0,
                                .EndHz = 220.0,
                                .PeakAt = 0.55,
                                .Q = 1.0,
                                .Body = 0.8}),
            0, 1.4f);
    AddInto(out,
            NoiseSweep(random, {.Length = 0.36,
                                .StartHz = 400.0,
                                .PeakHz = 2600.0,
                                .EndHz = 500.0,
                                .PeakAt = 0.6,
                                .Q = 1.6,
                                .Body = 0.0}),
            At(0.04), 0.4f);
    // The tumble: the bodies hit the ground and roll, each bounce smaller.
    struct Bounce {
        double When;
        float Weight;
        double Clack;
    };
    // The gaps shrink from 0.16 to 0.14 to 0.11 s while the weights fall, as with something losing
    // its energy. The last two have no clack and are left with thump and dirt.
    constexpr std::array<Bounce, 4> Bounces = {{
        {0.44, 1.00f, 0.9},
        {0.60, 0.60f, 0.5},
        {0.74, 0.45f, 0.0},
        {0.85, 0.25f, 0.0},
    }};
    for (const Bounce& bounce : Bounces) {
        // Each call draws its own jitter, so the four bounces differ in pitch although they share
        // the base of 120 Hz.
        AddImpact(out, random, bounce.When, bounce.Weight, 120.0, bounce.Clack);
    }
    AddReverb(out, {.RoomSize = 0.55, .Damping = 0.5, .Width = 0.0}, 0.2f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderEnemyLand(Random& random) {
    Signal out(At(0.4));
    // Against the lance hit this thump starts lower, at 95 Hz, has a slower attack of 4 ms and
    // less drive, which keeps the landing soft.
    AddInto(out,
            Thump({.StartHz = 95.0,
                   .EndHz = 42.0,
                   .GlideTau = 0.03,
                   .Attack = 0.004,
                   .Decay = 0.08,
                   .Length = 0.38,
                   .Drive = 1.4}),
            0, 1.0f);
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::LowPass,
                                .CutoffHz = 550.0,
                                .Q = 0.7,
                                .Attack = 0.003,
                                .Decay = 0.05,
                                .Length = 0.3}),
            0, 2.4f);
    // A little dust settling after the thud.
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::BandPass,
                                .CutoffHz = 1600.0,
                                .Q = 0.8,
                                .Attack = 0.01,
                                .Decay = 0.08,
                                .Length = 0.36}),
            At(0.005), 0.4f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderCoinGain(Random& /*random*/) {
    Signal out(At(0.65));
    // The first note lasts 0.085 s and the second starts at 0.075 s, so they overlap by 10 ms and
    // no gap is heard between them.
    const BellSettings tine{
        .Ratio = 2.0, .Index = 1.2, .IndexDecay = 0.04, .Attack = 0.001, .Decay = 0.06, .Length = 0.085};
    // B5 then E6, the second ringing on: the classic coin interval, a fourth up.
    AddInto(out, Bell(MidiToHz(83), tine), 0, 0.8f);
    // The second note copies the first and changes just its decay and length, so a change to the
    // timbre above reaches both. It ends at 0.075 + 0.56 = 0.635 s, inside the 0.65 s buffer.
    BellSettings ring = tine;
    ring.Decay = 0.2;
    ring.Length = 0.56;
    AddInto(out, Bell(MidiToHz(88), ring), At(0.075), 1.0f);
    // Note 100 is an octave above note 88 and starts with it. At a quarter of its gain and with a
    // shorter decay, it brightens the strike and is gone before the main note.
    AddInto(
        out,
        Bell(MidiToHz(100),
             {.Ratio = 3.5, .Index = 0.8, .IndexDecay = 0.03, .Attack = 0.001, .Decay = 0.07, .Length = 0.3}),
        At(0.075), 0.25f);
    AddReverb(out, {.RoomSize = 0.7, .Damping = 0.3, .Width = 0.0}, 0.2f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderCoinFly(Random& random) {
    Signal out(At(0.15));
    // Each blip lasts 0.09 s but the next one starts 0.025 s later, so all three sound together
    // from 0.05 to 0.09 s. Falling gains let the later, higher notes fade away.
    const BellSettings blip{
        .Ratio = 2.0, .Index = 0.6, .IndexDecay = 0.01, .Attack = 0.0005, .Decay = 0.018, .Length = 0.09};
    // E7, A7, C#8 in quick succession: a glint rather than a tune.
    AddInto(out, Bell(MidiToHz(100), blip), 0, 0.6f);
    AddInto(out, Bell(MidiToHz(105), blip), At(0.025), 0.45f);
    AddInto(out, Bell(MidiToHz(109), blip), At(0.05), 0.3f);
    // A noise tick of 0.03 s sharpens the very start of the sound and is over before the third
    // blip.
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::HighPass,
                                .CutoffHz = 6000.0,
                                .Q = 0.7,
                                .Attack = 0.0003,
                                .Decay = 0.004,
                                .Length = 0.03}),
            0, 0.5f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderLevelSuccess(Random& random) {
    Signal out(At(1.45));
    // The four Shape values are attack, decay, sustain and release. The vibrato waits 0.2 s, while
    // the short notes last at most 0.09 s plus 0.06 s of release, so just the held last note gets
    // to waver.
    const LeadSettings lead{.Shape = {0.005, 0.12, 0.7, 0.06},
                            .PulseWidth = 0.3,
                            .SubOctave = 0.2,
                            .CutoffHz = 2600.0,
                            .FilterEnvelope = 1.5,
                            .FilterDecay = 0.1,
                            .VibratoHz = 6.0,
                            .VibratoCents = 18.0,
                            .VibratoDelay = 0.2};
    const BellSettings sparkle{
        .Ratio = 3.5, .Index = 1.0, .IndexDecay = 0.04, .Attack = 0.001, .Decay = 0.18, .Length = 0.5};
    // G4 C5 E5 G5 up the C major chord, landing on a held C6.
    struct Step {
        double When;
        int Midi;
        double Gate;
    };
    // Each gate closes 10 to 20 ms before the next note starts, which separates the notes, while
    // the 0.06 s release bridges the gap. The last note ends at 0.38 + 0.75 + 0.06 = 1.19 s and
    // leaves the rest of the 1.45 s to the tails.
    constexpr std::array<Step, 5> Tune = {{
        {0.00, 67, 0.08},
        {0.09, 72, 0.08},
        {0.18, 76, 0.08},
        {0.27, 79, 0.09},
        {0.38, 84, 0.75},
    }};
    for (const Step& step : Tune) {
        AddInto(out, Lead(MidiToHz(step.Midi), step.Gate, lead), At(step.When), 0.5f);
        // The bell doubles the melody an octave up, and it rings for its own 0.5 s whatever the
        // gate, so the bells of the run pile up into a chord.
        AddInto(out, Bell(MidiToHz(step.Midi + 12), sparkle), At(step.When), 0.18f);
    }
    // Brass chord and bass under the landing note, a pickup bass before it.
    const PadSettings brass{.Shape = {0.02, 0.3, 0.7, 0.25},
                            .Voices = 3,
                            .DetuneCents = 10.0,
                            .CutoffHz = 1500.0,
                            .FilterEnvelope = 1.2,
                            .Q = 0.9};
    // C5, E5 and G5 sit right below the held C6. Their start of 0.38 s is the landing time from
    // Tune and has to move with it, as do the second bass note and the cymbal.
    for (const int midi : {72, 76, 79}) {
        AddInto(out, Pad(MidiToHz(midi), 0.7, brass), At(0.38), 0.22f);
    }
    const BassSettings bass{.Shape = {0.004, 0.3, 0.6, 0.15}, .Saw = 0.4, .CutoffHz = 600.0};
    // G2 leads to C3, the step from dominant to tonic. With its release the first note lasts until
    // 0.45 s, so it overlaps the landing by 70 ms.
    AddInto(out, Bass(MidiToHz(43), 0.3, bass), 0, 0.45f);
    AddInto(out, Bass(MidiToHz(48), 0.65, bass), At(0.38), 0.55f);
    // A splash of cymbal on the landing and a few glints after it.
    AddInto(out,
            NoiseBurst(random, {.Mode = FilterMode::HighPass,
                                .CutoffHz = 6000.0,
                                .Q = 0.6,
                                .Attack = 0.001,
                                .Decay = 0.3,
                                .Length = 1.0}),
            At(0.38), 0.25f);
    for (int i = 0; i < 5; ++i) {
        // The loop count must match the five notes listed here. The glints start 90 ms apart and
        // the random delay is at most 20 ms, so they keep their order; the last begins by 0.88 s
        // and ends by 1.38 s, within the buffer.
        const int midi = std::array{96, 100, 103, 108, 103}[static_cast<std::size_t>(i)];
        AddInto(out, Bell(MidiToHz(midi), sparkle), At(0.5 + 0.09 * i + random.Range(0.0f, 0.02f)), 0.1f);
    }
    AddReverb(out, {.RoomSize = 0.8, .Damping = 0.35, .Width = 0.0}, 0.3f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderLevelFailed(Random& /*random*/) {
    // Not const, because the loop below sets the vibrato depth anew for each note.
    Signal out(At(1.2));
    // Muted trombone: a round pulse, scooping up into each note, with a slow vibrato on the last.
    LeadSettings horn{.Shape = {0.03, 0.15, 0.75, 0.08},
                      .PulseWidth = 0.5,
                      .SubOctave = 0.35,
                      .CutoffHz = 650.0,
                      .FilterEnvelope = 1.8,
                      .FilterDecay = 0.12,
                      .VibratoHz = 5.0,
                      .VibratoCents = 30.0,
                      .VibratoDelay = 0.08,
                      .ScoopSemitones = -0.6,
                      .ScoopTau = 0.03};
    // D4, C#4, C4, then a long B3: down by semitones.
    struct Step {
        double When;
        int Midi;
        double Gate;
    };
    // Notes start every 0.25 s, while gate and release add up to 0.28 s, so each one fades 30 ms
    // into the next and the line sounds slurred.
    constexpr std::array<Step, 4> Tune = {{
        {0.00, 62, 0.20},
        {0.25, 61, 0.20},
        {0.50, 60, 0.20},
        {0.75, 59, 0.32},
    }};
    for (std::size_t i = 0; i < Tune.size(); ++i) {
        // The vibrato delay of 0.08 s is shorter than the 0.20 s gates, so it would not keep the
        // early notes steady. Setting the depth to 0 does that and leaves the full 30 cents to the
        // last note.
        horn.VibratoCents = i + 1 == Tune.size() ? 30.0 : 0.0;
        AddInto(out, Lead(MidiToHz(Tune[i].Midi), Tune[i].Gate, horn), At(Tune[i].When), 0.7f);
    }
    AddReverb(out, {.RoomSize = 0.7, .Damping = 0.4, .Width = 0.0}, 0.25f);
    return AudioBuffer(std::move(out));
}

AudioBuffer RenderUnlock(Random& random) {
    Signal out(At(1.4));
    // Glassy bells running up the C major pentatonic.
    constexpr std::array<int, 8> Run = {84, 86, 88, 91, 93, 96, 98, 100};
    // The eight notes start 55 ms apart, the last at 0.385 s, and ring for 0.9 s each, so the run
    // is over by 1.285 s of the 1.4 s. Gain falls from 0.5 to 0.29 so that the higher notes do not
    // stick out.
    for (std::size_t i = 0; i < Run.size(); ++i) {
        AddInto(out,
                Bell(MidiToHz(Run[i]), {.Ratio = 3.5,
                                        .Index = 1.0,
                                        .IndexDecay = 0.05,
                                        .Attack = 0.002,
                                        .Decay = 0.35,
                                        .Length = 0.9}),
                At(0.055 * static_cast<double>(i)), 0.5f - 0.03f * static_cast<float>(i));
    }
    // A warm chord swelling under the run.
    const PadSettings pad{.Shape = {0.25, 0.3, 0.8, 0.45},
                          .Voices = 3,
                          .DetuneCents = 12.0,
                          .CutoffHz = 2500.0,
                          .FilterEnvelope = 0.5,
                          .Q = 0.7};
    // The top note, 86, is a D over the C major triad, which adds a ninth. Gate and release make
    // the chord last 1.0 s.
    for (const int midi : {72, 76, 79, 86}) {
        AddInto(out, Pad(MidiToHz(midi), 0.55, pad), 0, 0.2f);
    }
    // Shimmer: bright noise fluttering as it swells and fades.
    StateVariableFilter air(FilterMode::HighPass, 5000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The flutter swings between 0.2 and 1.0 fourteen times a second, so the shimmer trembles
        // without dropping out.
        const double flutter = 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * 14.0 * t);
        // The hump peaks at 0.35 * 1.2 = 0.42 s and is 0 from 1.2 s on. A random value is still
        // drawn for each frame of the buffer, so changing the buffer's length also changes the
        // noise in the sweep below.
        out[i] +=
            static_cast<float>(0.25 * Envelope::Hump(t, 1.2, 0.35) * flutter * air.Process(random.Bipolar()));
    }
    // This sweep peaks at 0.8 * 0.5 = 0.4 s, near the last bell at 0.385 s and the shimmer's peak
    // at 0.42 s, so the three crest together.
    AddInto(out,
            NoiseSweep(random, {.Length = 0.5,
                                .StartHz = 400.0,
                                .PeakHz = 5000.0,
                                .EndHz = 3000.0,
                                .PeakAt = 0.8,
                                .Q = 2.0,
                                .Body = 0.0}),
            0, 0.4f);
    AddReverb(out, {.RoomSize = 0.86, .Damping = 0.3, .Width = 0.0}, 0.45f);
    return AudioBuffer(std::move(out));
}

}  // namespace sfx
