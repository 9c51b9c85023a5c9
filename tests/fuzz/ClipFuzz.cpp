// Animation clips: the input is a ".clip.json" document. A clip that parses is sampled before its
// start, across its length and past its end, as a player does.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipAsset.h"
#include "engine/animation/LocalPose.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    const auto parsed = engine::ClipAsset::Parse(tervane::fuzz::AsText(data, size), "Fuzz");
    Require(parsed.Ok() == parsed.error.empty(), "a clip parses exactly when there is no error");
    if (!parsed.Ok()) {
        return 0;
    }
    const engine::AnimationClip& clip = **parsed.value;
    Require(clip.length >= 0.0f, "a clip's length is never negative");
    for (const engine::ClipTrack& track : clip.tracks) {
        engine::LocalPose pose;
        for (float share : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
            track.Sample(clip.length * share + (share < 0.0f ? -1.0f : 0.0f), pose);
        }
    }
    return 0;
}
