// Entity prefabs: the input is a ".prefab.json" document, checked against the component types of a
// running game and, when it parses, built into that game's world (where each component reads its
// settings) and destroyed again.

#include "app/GameStartup.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "framework/component/FrameworkRoot.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    tervane::fuzz::SharedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    tervane::GameStartup& game = tervane::fuzz::SharedGame();
    const engine::PrefabParseResult parsed = engine::PrefabDocument::Parse(
        tervane::fuzz::AsText(data, size), "Fuzz", game.Framework().Components());
    Require(parsed.Ok() == parsed.errors.empty(), "a prefab parses exactly when there is no error");
    if (!parsed.Ok()) {
        return 0;
    }
    engine::World& world = game.Engine().GetWorld();
    std::vector<std::string> errors;
    engine::GameObject* root = parsed.document->Instantiate(world, nullptr, nullptr, &errors);
    Require((root != nullptr) == errors.empty(), "a prefab builds exactly when there is no error");
    if (root != nullptr) {
        world.DestroyImmediate(root);
    }
    return 0;
}
