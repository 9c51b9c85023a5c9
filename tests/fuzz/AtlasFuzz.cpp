// Sprite atlases: the input is an ".atlas.json" description (the picture is read elsewhere).

#include "engine/render/SpriteAtlas.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    std::vector<std::string> errors;
    const auto parsed =
        engine::SpriteAtlasData::Parse(tervane::fuzz::AsText(data, size), "Fuzz.atlas.json", errors);
    // Comparing the two flags catches both mismatches: a refusal that gives no error and a success
    // that leaves one behind.
    Require(parsed.has_value() == errors.empty(), "an atlas parses exactly when there is no error");
    if (parsed) {
        for (const auto& [name, sprite] : parsed->sprites) {
            // Zero is allowed, so code using a sprite's rect cannot count on a non-empty one.
            Require(sprite.pixels.width >= 0 && sprite.pixels.height >= 0, "a sprite's rect is not negative");
        }
    }
    return 0;
}
