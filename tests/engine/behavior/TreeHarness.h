#pragma once

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAssetLoader.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/engine/behavior/ScriptedTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tervane::test {

/// A world with a clock, a random source and a task registry (the engine's tasks plus "Scripted"
/// and "Tracing" from ScriptedTask.h, which write to `m_Log`), driven one frame at a time.
class TreeHarness : public ::testing::Test {
protected:
    TreeHarness() : m_Loader(m_Registry) {
        m_Registry.RegisterBuiltins();
        m_Registry.Register("Scripted", [this] { return std::make_unique<ScriptedTask>(m_Log); });
        m_Registry.Register("Tracing", [this] { return std::make_unique<TracingDecorator>(m_Log); });
    }

    /// The asset in `json`, which must load.
    engine::bt::TreeAsset Load(std::string_view json) {
        engine::bt::TreeAssetLoader::Result result = m_Loader.Parse(json, "test.tree.json");
        EXPECT_TRUE(result.Ok()) << result.ErrorText();
        return result.asset.value_or(engine::bt::TreeAsset{});
    }

    /// A new object carrying a tree built from `json`.
    engine::bt::BehaviorTree* MakeTree(std::string_view json, const std::string& objectName = "Enemy") {
        engine::GameObject* object = m_World.CreateGameObject(objectName);
        auto* tree = object->AddComponent<engine::bt::BehaviorTree>(&m_Clock, &m_Random);
        tree->SetTreeAsset(Load(json));
        return tree;
    }

    /// One frame of `seconds` real time: the clock, then every behaviour's update.
    void Frame(float seconds = 0.1f) {
        m_Clock.BeginFrame(seconds);
        m_World.UpdateBehaviours();
        m_World.EndFrame();
    }

    /// Runs frames until `tree` stops running or `limit` frames have passed; returns the count.
    int RunWhileRunning(const engine::bt::BehaviorTree& tree, int limit, float seconds = 0.1f) {
        int frames = 0;
        do {
            Frame(seconds);
            ++frames;
        } while (tree.IsRunning() && frames < limit);
        return frames;
    }

    /// The log so far, space-separated, and empties it.
    std::string DrainLog() {
        std::string joined;
        for (const std::string& entry : m_Log) {
            joined.append(joined.empty() ? "" : " ").append(entry);
        }
        m_Log.clear();
        return joined;
    }

    // Declared before the world, which ends the running tasks (writing to the log) as it goes.
    std::vector<std::string> m_Log;
    engine::Time m_Clock;
    engine::Random m_Random{7};
    engine::bt::TaskRegistry m_Registry;
    engine::bt::TreeAssetLoader m_Loader;
    engine::World m_World;
};

}  // namespace tervane::test
