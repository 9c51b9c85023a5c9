// Behaviour trees: the input is a ".tree.json" document, checked against the engine's tasks and the
// game's own, as the game loads its trees.

#include "enemy/EnemyTaskTypes.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAssetLoader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

const engine::bt::TaskRegistry& Tasks() {
    static const engine::bt::TaskRegistry* tasks = [] {
        auto* registry = new engine::bt::TaskRegistry();
        registry->RegisterBuiltins();
        tervane::EnemyTaskTypes::Register(*registry);
        return registry;
    }();
    return *tasks;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    Tasks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    const engine::bt::TreeAssetLoader loader(Tasks());
    const auto parsed = loader.Parse(tervane::fuzz::AsText(data, size), "Fuzz.tree.json");
    Require(parsed.Ok() == parsed.errors.empty(), "a tree loads exactly when there is no error");
    return 0;
}
