/*
 * Loads the three enemy behaviour trees from the source assets with a registry holding both the
 * engine's tasks and the game's, then checks their start flag and their variables.
 */
#include "enemy/CampLeaderFollow.h"
#include "enemy/EnemyTaskTypes.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAssetLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path Behaviors =
    std::filesystem::path(TERVANE_SOURCE_ASSETS) / "GameMain/Resources_Release/Behaviors";

TEST(EnemyTreeAssets, LoadAgainstTheEngineTasksAndOursAndWaitToBeStarted) {
    engine::bt::TaskRegistry registry;
    // Both sets are registered before any file is loaded, since the trees are resolved against
    // this registry.
    registry.RegisterBuiltins();
    tervane::EnemyTaskTypes::Register(registry);
    const engine::bt::TreeAssetLoader loader(registry);
    for (const char* name : {"EnemyHorseman.tree.json", "EnemyInfantry.tree.json", "EnemyCamp.tree.json"}) {
        const auto result = loader.LoadFile(Behaviors / name);
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        EXPECT_FALSE(result.asset->startWhenEnabled) << name << ": the game starts the tree";
        const bool hasPlayer = std::any_of(result.asset->variables.begin(), result.asset->variables.end(),
                                           [](const auto& variable) { return variable.name == "Player"; });
        // Checks both ways: the leader and soldier trees must declare the variable "Player", and
        // the camp tree must not.
        EXPECT_EQ(hasPlayer, std::string(name) != "EnemyCamp.tree.json") << name;
    }
}

}  // namespace
