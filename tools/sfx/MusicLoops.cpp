/*
 * Composes two stereo music loops from chord and note tables. Each render function fixes a tempo
 * and a bar count, sizes a LoopMixer to exactly that many beats, places synthesised voices at
 * absolute beat positions, then renders the mix and passes it through Glue. Tempo is the bridge
 * from beats to frames and seconds. The Random passed in is shared by the plucks and noise bursts
 * of a loop, so the order of those calls is part of the result: adding, dropping or moving one can
 * change the sound of those after it.
 */
#include "tools/sfx/MusicLoops.h"

#include "tools/sfx/LoopMixer.h"
#include "tools/sfx/Mastering.h"
#include "tools/sfx/Voices.h"

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace sfx {

namespace {

// One note of a part: onset and length in beats from the loop's start, MIDI pitch.
struct Note {
    // Counted from zero over the whole loop, not per bar: in 3/4, beat 14.5 lies in the fifth bar,
    // two and a half beats in.
    double Beat;
    double Beats;
    int Midi;
};

// Converts beats to frames at a tempo; the loop lengths come out as whole frames at both tempos.
class Tempo {
public:
    // 100 bpm gives 0.6 s per beat, 140 bpm about 0.4286 s. The tempo must not be zero.
    explicit Tempo(double bpm) : m_SecondsPerBeat(60.0 / bpm) {}
    // Converts an absolute beat in one go, so the rounding of one onset never carries over to the
    // next. At 44.1 kHz a beat is 26460 frames at 100 bpm and 18900 at 140.
    std::size_t Frame(double beat) const { return SecondsToFrames(beat * m_SecondsPerBeat); }
    double Seconds(double beats) const { return beats * m_SecondsPerBeat; }

private:
    double m_SecondsPerBeat;
};

// Rounds off the loudest peaks (a memoryless curve keeps the loop periodic) so the mix can sit
// louder under the normalised peak.
void Glue(AudioBuffer& buffer, double drive) {
    const float peak = PeakOf(buffer);
    // A silent mix would otherwise divide by zero below.
    if (peak <= 0.0f) {
        return;
    }
    for (int c = 0; c < buffer.Channels(); ++c) {
        for (float& s : buffer.Channel(c)) {
            // Dividing by the peak first makes the curve independent of the mix level, and
            // dividing by tanh(drive) maps the peak back to 1. With a drive of 1.2, a sample at
            // half the peak comes out at about 0.64 instead of 0.5, so quiet parts gain on loud
            // ones. The drive must not be zero, or this becomes 0 / 0.
            s = static_cast<float>(std::tanh(drive * s / peak) / std::tanh(drive));
        }
    }
}

}  // namespace

AudioBuffer RenderMenuLoop(Random& random) {
    constexpr int Bars = 8;
    constexpr int BeatsPerBar = 3;
    const Tempo tempo(100.0);
    // 24 beats of 0.6 s: the mixer length is the loop length, so every onset below has to stay
    // under beat 24.
    LoopMixer mixer(2, tempo.Frame(Bars * BeatsPerBar));
    mixer.SetReverb({.RoomSize = 0.86, .Damping = 0.4, .Width = 1.0});
    // The delay follows the tempo: 0.75 beat is 0.45 s here, so the first echo falls between two
    // beats.
    mixer.SetDelay({.DelayFrames = tempo.Frame(0.75), .Feedback = 0.3, .ToneHz = 3000.0});

    // F  Dm  Bb  C  F  Am  Bb  C, voiced close around middle C so the pad stays warm.
    struct Chord {
        int Bass;
        std::array<int, 3> Tones;
    };
    // One row per bar, bass first. Neighbouring chords move their tones by small steps: from the
    // first row to the second only 60 moves, to 62. The row count has to follow Bars, because
    // missing rows would be filled with zeros and play as MIDI note 0.
    constexpr std::array<Chord, Bars> Chords = {{
        {41, {53, 57, 60}},
        {38, {53, 57, 62}},
        {46, {53, 58, 62}},
        {48, {52, 55, 60}},
        {41, {53, 57, 60}},
        {45, {52, 57, 60}},
        {46, {53, 58, 62}},
        {48, {52, 55, 60}},
    }};
    const PadSettings pad{.Shape = {0.4, 0.5, 0.85, 0.7},
                          .Voices = 3,
                          .DetuneCents = 8.0,
                          .CutoffHz = 900.0,
                          .FilterEnvelope = 0.6,
                          .Q = 0.7};
    const BassSettings bass{.Shape = {0.01, 0.4, 0.6, 0.12},
                            .Saw = 0.25,
                            .CutoffHz = 380.0,
                            .FilterEnvelope = 1.2,
                            .FilterDecay = 0.1};
    const PluckSettings pluck{.Brightness = 0.35, .Sustain = 0.9, .Gate = 0.5};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[static_cast<std::size_t>(bar)];
        // Beat on which this bar starts; the voices below add their offset within the bar to it.
        const double first = bar * BeatsPerBar;
        // Oom: the bass on the downbeat. Pah-pah: a gently strummed chord on beats two and three.
        mixer.Add(Bass(MidiToHz(chord.Bass), tempo.Seconds(1.6), bass), tempo.Frame(first), 0.45f, 0.0f,
                  0.05f);
        for (std::size_t i = 0; i < chord.Tones.size(); ++i) {
            // Spreads the three tones from low to high across -0.3, 0 and 0.3.
            const auto pan = static_cast<float>(i) * 0.3f - 0.3f;
            // The pad is asked for 2.9 of the bar's 3 beats, 1.74 s, which leaves a little room
            // before the chord changes.
            mixer.Add(Pad(MidiToHz(chord.Tones[i]), tempo.Seconds(BeatsPerBar - 0.1), pad),
                      tempo.Frame(first), 0.16f, pan, 0.35f);
            for (const double beat : {1.0, 2.0}) {
                // Delays each higher tone by another 8 ms: 0, 8 and 16 ms. This is real time, not
                // beats, so the strum would not stretch with a slower tempo.
                const double strum = 0.008 * static_cast<double>(i);
                // An octave above the pad, so the plucks stand clear of the sustained tones. The
                // exact comparison with 1.0 below works because beat is copied straight from the
                // literal list.
                mixer.Add(Pluck(random, MidiToHz(chord.Tones[i] + 12), pluck),
                          tempo.Frame(first + beat) + SecondsToFrames(strum), beat == 1.0 ? 0.13f : 0.1f,
                          0.25f, 0.25f);
            }
        }
        // A soft kick under the bass.
        mixer.Add(Thump({.StartHz = 110.0,
                         .EndHz = 48.0,
                         .GlideTau = 0.03,
                         .Attack = 0.002,
                         .Decay = 0.14,
                         .Length = 0.4,
                         .Drive = 1.2}),
                  tempo.Frame(first), 0.35f);
        // A shaker on every eighth, leaning on the beat.
        for (int eighth = 0; eighth < BeatsPerBar * 2; ++eighth) {
            // Six hits per bar at offsets 0 to 2.5; even ones fall on a beat and get 0.3, the ones
            // between get 0.18.
            mixer.Add(NoiseBurst(random, {.Mode = FilterMode::BandPass,
                                          .CutoffHz = 6500.0,
                                          .Q = 1.2,
                                          .Attack = 0.008,
                                          .Decay = 0.035,
                                          .Length = 0.12}),
                      tempo.Frame(first + 0.5 * eighth), eighth % 2 == 0 ? 0.3f : 0.18f, 0.35f, 0.1f);
        }
    }

    // The tune, an ocarina doubled by a quiet celesta an octave up; it ends on D5 so it steps
    // straight back into the C5 that opens the loop.
    // One row per bar.
    // clang-format off
    constexpr std::array<Note, 18> Tune = {{
        {0, 2, 72},  {2, 1, 69},                       // F
        {3, 1, 74},  {4, 1, 72},     {5, 1, 69},       // Dm
        {6, 2, 70},  {8, 1, 74},                       // Bb
        {9, 3, 72},                                    // C
        {12, 2, 77}, {14, 0.5, 76},  {14.5, 0.5, 74},  // F
        {15, 2, 72}, {17, 1, 69},                      // Am
        {18, 1, 70}, {19, 1, 74},    {20, 1, 77},      // Bb
        {21, 2, 76}, {23, 1, 74},                      // C
    }};
    // clang-format on
    const LeadSettings ocarina{.Shape = {0.04, 0.2, 0.75, 0.15},
                               .PulseWidth = 0.5,
                               .SubOctave = 0.0,
                               .CutoffHz = 1400.0,
                               .FilterEnvelope = 0.8,
                               .FilterDecay = 0.15,
                               .VibratoHz = 5.0,
                               .VibratoCents = 12.0,
                               .VibratoDelay = 0.25};
    const BellSettings celesta{
        .Ratio = 3.5, .Index = 0.7, .IndexDecay = 0.06, .Attack = 0.002, .Decay = 0.5, .Length = 1.4};
    // Both voices take their onset from the same table row, so the doubling cannot drift apart
    // when the tune is edited.
    for (const Note& note : Tune) {
        // Asking for 92% of the written length separates repeated and neighbouring notes: a
        // one-beat note gets 0.552 s of its 0.6 s.
        mixer.Add(Lead(MidiToHz(note.Midi), tempo.Seconds(note.Beats * 0.92), ocarina),
                  tempo.Frame(note.Beat), 0.3f, 0.05f, 0.3f, 0.25f);
        // The bell takes its length from its settings, not from the note, so it rings equally long
        // on short and long notes.
        mixer.Add(Bell(MidiToHz(note.Midi + 12), celesta), tempo.Frame(note.Beat), 0.07f, -0.2f, 0.3f, 0.2f);
    }

    AudioBuffer out = mixer.Render();
    // Comes after the mix is complete, since the curve needs the peak of the whole loop.
    Glue(out, 1.2);
    return out;
}

AudioBuffer RenderLevelLoop(Random& random) {
    constexpr int Bars = 8;
    constexpr int BeatsPerBar = 4;
    const Tempo tempo(140.0);
    // 32 beats, 604800 frames at 44.1 kHz. Onsets below have to stay under beat 32.
    LoopMixer mixer(2, tempo.Frame(Bars * BeatsPerBar));
    mixer.SetReverb({.RoomSize = 0.8, .Damping = 0.45, .Width = 1.0});
    // 0.75 beat is also the offset of the last hit in the gallop, so the first echo of a note on
    // the beat lands on that hit.
    mixer.SetDelay({.DelayFrames = tempo.Frame(0.75), .Feedback = 0.28, .ToneHz = 3500.0});

    // D  Bm  G  A  D  Bm  G  A
    struct Chord {
        int Bass;
        std::array<int, 3> Tones;
    };
    // Tones are stored at the pitch of the stabs; the bed plays them an octave lower. Rows have to
    // match Bars here too. The second four bars repeat the first, which leaves the variation to
    // the tune.
    constexpr std::array<Chord, Bars> Chords = {{
        {38, {62, 66, 69}},
        {35, {62, 66, 71}},
        {43, {62, 67, 71}},
        {45, {61, 64, 69}},
        {38, {62, 66, 69}},
        {35, {62, 66, 71}},
        {43, {62, 67, 71}},
        {45, {61, 64, 69}},
    }};
    const BassSettings bass{.Shape = {0.003, 0.12, 0.5, 0.04},
                            .Saw = 0.6,
                            .CutoffHz = 420.0,
                            .FilterEnvelope = 3.0,
                            .FilterDecay = 0.05};
    const PadSettings stab{.Shape = {0.01, 0.12, 0.4, 0.08},
                           .Voices = 3,
                           .DetuneCents = 10.0,
                           .CutoffHz = 1600.0,
                           .FilterEnvelope = 1.5,
                           .Q = 1.0};
    const PadSettings bed{.Shape = {0.3, 0.5, 0.8, 0.5},
                          .Voices = 2,
                          .DetuneCents = 7.0,
                          .CutoffHz = 800.0,
                          .FilterEnvelope = 0.4,
                          .Q = 0.7};
    const ThumpSettings kick{.StartHz = 160.0,
                             .EndHz = 48.0,
                             .GlideTau = 0.03,
                             .Attack = 0.001,
                             .Decay = 0.16,
                             .Length = 0.4,
                             .Drive = 1.8};
    const ThumpSettings snareTone{.StartHz = 260.0,
                                  .EndHz = 180.0,
                                  .GlideTau = 0.02,
                                  .Attack = 0.001,
                                  .Decay = 0.07,
                                  .Length = 0.25,
                                  .Drive = 1.2};
    const NoiseBurstSettings snareNoise{.Mode = FilterMode::BandPass,
                                        .CutoffHz = 3500.0,
                                        .Q = 0.6,
                                        .Attack = 0.001,
                                        .Decay = 0.11,
                                        .Length = 0.3};
    // Layers a pitched thump and a noise burst at the same frame. The gain scales both, so a
    // softer hit keeps the same 1 to 3 mix of tone and noise. Each call passes random on, so its
    // place among the other noise calls matters.
    const auto addSnare = [&](double beat, float gain) {
        mixer.Add(Thump(snareTone), tempo.Frame(beat), 0.3f * gain, 0.05f, 0.25f);
        mixer.Add(NoiseBurst(random, snareNoise), tempo.Frame(beat), 0.9f * gain, 0.05f, 0.25f);
    };

    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[static_cast<std::size_t>(bar)];
        const double first = bar * BeatsPerBar;
        for (int beat = 0; beat < BeatsPerBar; ++beat) {
            const double at = first + beat;
            // The gallop: da-da-DUM on every beat, in the bass and in the hats.
            mixer.Add(Bass(MidiToHz(chord.Bass), tempo.Seconds(0.45), bass), tempo.Frame(at), 0.4f);
            // The requested lengths stay just under the gaps between hits: 0.45 beat before the
            // hit at 0.5, and 0.22 beat before each quarter-beat gap closes. That keeps the fast
            // repeats apart. The last hit jumps up an octave, leading into the next beat.
            mixer.Add(Bass(MidiToHz(chord.Bass), tempo.Seconds(0.22), bass), tempo.Frame(at + 0.5), 0.28f);
            mixer.Add(Bass(MidiToHz(chord.Bass + 12), tempo.Seconds(0.22), bass), tempo.Frame(at + 0.75),
                      0.32f);
            // Offset in beats, gain and decay for each hat. The offsets repeat those of the bass
            // above, so change both together; the hit on the beat is the loudest and decays the
            // slowest.
            for (const auto& [offset, gain, decay] :
                 {std::tuple{0.0, 0.35f, 0.025}, std::tuple{0.5, 0.22f, 0.018},
                  std::tuple{0.75, 0.28f, 0.018}}) {
                mixer.Add(NoiseBurst(random, {.Mode = FilterMode::HighPass,
                                              .CutoffHz = 8000.0,
                                              .Q = 0.7,
                                              .Attack = 0.0005,
                                              .Decay = decay,
                                              .Length = 0.08}),
                          tempo.Frame(at + offset), gain, 0.3f, 0.05f);
            }
            // Counting from zero, the kick takes beats 0 and 2 and the snare 1 and 3. The last
            // beat of the last bar gets no snare here because the run after this loop starts on
            // it; otherwise two hits would stack on beat 31.
            if (beat % 2 == 0) {
                mixer.Add(Thump(kick), tempo.Frame(at), 0.75f);
            } else if (!(bar == Bars - 1 && beat == BeatsPerBar - 1)) {
                addSnare(at, 1.0f);
            }
        }
        // Brass stabs pushing the offbeats before the snares.
        for (const double offbeat : {1.5, 3.5}) {
            // Places the outer two tones on one side and the middle one on the other, which gives
            // the short stabs width.
            for (std::size_t i = 0; i < chord.Tones.size(); ++i) {
                mixer.Add(Pad(MidiToHz(chord.Tones[i]), tempo.Seconds(0.35), stab),
                          tempo.Frame(first + offbeat), 0.1f, (i % 2 == 0 ? -0.4f : 0.4f), 0.2f);
            }
        }
        for (std::size_t i = 0; i < chord.Tones.size(); ++i) {
            // Lasts 3.8 of the bar's 4 beats, with the tones spread over -0.4, 0 and 0.4.
            mixer.Add(Pad(MidiToHz(chord.Tones[i] - 12), tempo.Seconds(BeatsPerBar - 0.2), bed),
                      tempo.Frame(first), 0.06f, static_cast<float>(i) * 0.4f - 0.4f, 0.3f);
        }
        // A crash opens each half.
        if (bar % 4 == 0) {
            // True for bars 0 and 4, so the first crash marks the loop's restart as well.
            mixer.Add(NoiseBurst(random, {.Mode = FilterMode::HighPass,
                                          .CutoffHz = 5500.0,
                                          .Q = 0.6,
                                          .Attack = 0.001,
                                          .Decay = 0.6,
                                          .Length = 1.8}),
                      tempo.Frame(first), 0.25f, -0.3f, 0.2f);
        }
    }
    // A snare run up into the repeat.
    for (int i = 0; i < 4; ++i) {
        // Four sixteenths at beats 31, 31.25, 31.5 and 31.75, with gains rising through 0.55, 0.7
        // and 0.85 to 1.0. The last one still starts inside the loop.
        addSnare(Bars * BeatsPerBar - 1 + 0.25 * i, 0.55f + 0.15f * static_cast<float>(i));
    }

    // One row per bar: the answer to each two-bar phrase climbs higher the second time.
    // clang-format off
    constexpr std::array<Note, 36> Tune = {{
        {0, 0.5, 69},  {0.5, 0.5, 74},  {1, 1, 78},      {2, 1, 81},  {3, 1, 78},   // D
        {4, 0.5, 78},  {4.5, 0.5, 76},  {5, 1, 74},      {6, 2, 71},                // Bm
        {8, 0.5, 74},  {8.5, 0.5, 76},  {9, 1, 79},      {10, 1, 83}, {11, 1, 79},  // G
        {12, 1.5, 81}, {13.5, 0.5, 79}, {14, 1, 78},     {15, 1, 76},               // A
        {16, 0.5, 69}, {16.5, 0.5, 74}, {17, 1, 78},     {18, 1, 81}, {19, 1, 78},  // D
        {20, 0.5, 78}, {20.5, 0.5, 81}, {21, 2, 83},     {23, 1, 81},               // Bm
        {24, 1, 79},   {25, 0.5, 78},   {25.5, 0.5, 76}, {26, 1, 74}, {27, 1, 71},  // G
        {28, 1, 76},   {29, 0.5, 73},   {29.5, 0.5, 76}, {30, 2, 81},               // A
    }};
    // clang-format on
    const LeadSettings lead{.Shape = {0.006, 0.15, 0.65, 0.07},
                            .PulseWidth = 0.3,
                            .SubOctave = 0.15,
                            .CutoffHz = 2400.0,
                            .FilterEnvelope = 1.8,
                            .FilterDecay = 0.1,
                            .VibratoHz = 5.8,
                            .VibratoCents = 14.0,
                            .VibratoDelay = 0.15};
    for (const Note& note : Tune) {
        // Shorter than the 0.92 of the menu tune for a crisper line: a half-beat note gets 0.425
        // beat, about 0.18 s.
        mixer.Add(Lead(MidiToHz(note.Midi), tempo.Seconds(note.Beats * 0.85), lead), tempo.Frame(note.Beat),
                  0.28f, 0.0f, 0.18f, 0.22f);
    }

    AudioBuffer out = mixer.Render();
    // Stronger than in the menu loop: half the peak comes out at about 0.70.
    Glue(out, 1.5);
    return out;
}

}  // namespace sfx
