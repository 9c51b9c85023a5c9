#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

// Room of a Reverb.
struct ReverbSettings {
    // Feedback of the comb filters in [0, 0.98): larger rings longer (0.84 dies away in about 1.2 s).
    double RoomSize = 0.84;
    // High-frequency loss per echo in [0, 1): larger sounds softer, like a furnished room.
    double Damping = 0.35;
    // Stereo spread in [0, 1]: 0 gives the same tail on both sides.
    double Width = 1.0;
};

// Schroeder-style reverb: parallel damped combs into series all-passes, one set per side with
// slightly different lengths so the tail is wide. Mono in, stereo out.
class Reverb {
public:
    explicit Reverb(ReverbSettings settings = {});

    // Feeds one input sample and yields the wet (reverberated) left and right samples.
    void Process(float input, float& left, float& right);

private:
    struct Comb {
        std::vector<float> Buffer;
        std::size_t Index = 0;
        float Store = 0.0f;
    };
    struct AllPass {
        std::vector<float> Buffer;
        std::size_t Index = 0;
    };
    struct Side {
        std::vector<Comb> Combs;
        std::vector<AllPass> AllPasses;
    };

    float ProcessSide(Side& side, float input) const;

    ReverbSettings m_Settings;
    Side m_Left;
    Side m_Right;
};

}  // namespace sfx
