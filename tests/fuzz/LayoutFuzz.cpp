// UI layouts: the input is a form's ".prefab.json" layout document ("tervane-layout"), read and,
// when it parses, built into a running game's world and destroyed again.

#include "app/GameStartup.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayoutDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    tervane::fuzz::SharedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    const engine::ui::UiLayoutParseResult parsed =
        engine::ui::UiLayoutDocument::Parse(tervane::fuzz::AsText(data, size), "Fuzz");
    Require(parsed.document.has_value() == parsed.errors.empty(),
            "a layout parses exactly when there is no error");
    if (!parsed.document) {
        return 0;
    }
    parsed.document->GetBindings();
    engine::World& world = tervane::fuzz::SharedGame().Engine().GetWorld();
    engine::ui::UiLayoutInstance instance = parsed.document->Instantiate(world, nullptr);
    if (instance.root != nullptr) {
        world.DestroyImmediate(instance.root);
    }
    return 0;
}
