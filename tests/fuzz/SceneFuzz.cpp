// Scenes: the input is a ".scene.json" document, read as the scene loader reads it and, when it
// parses, built into a scene of a running game's world and unloaded again.

#include "app/GameStartup.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "framework/component/FrameworkRoot.h"
#include "framework/component/SceneComponent.h"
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
    const engine::PrefabParseResult parsed = framework::SceneComponent::ParseScene(
        tervane::fuzz::AsText(data, size), "Fuzz", game.Framework().Components());
    Require(parsed.Ok() == parsed.errors.empty(), "a scene parses exactly when there is no error");
    if (!parsed.Ok()) {
        return 0;
    }
    engine::World& world = game.Engine().GetWorld();
    engine::Scene* scene = world.CreateScene("Fuzz");
    std::vector<std::string> errors;
    engine::GameObject* root = parsed.document->Instantiate(world, nullptr, scene, &errors);
    Require((root != nullptr) == errors.empty(), "a scene builds exactly when there is no error");
    world.UnloadScene(scene);
    return 0;
}
