#pragma once

#include "engine/core/Engine.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace navcomptest {

constexpr float FrameSeconds = 1.0f / 60.0f;

// A headless engine root with the navigation system installed as a frame system, and a loaded,
// active scene "Arena" to build levels in. The system is declared after the engine so that it is
// destroyed first, as an app that tears down its systems before the world would.
class NavArenaScene : public testing::Test {
protected:
    NavArenaScene() : m_Engine({.headless = true, .seed = 1}) {
        m_System.Install(m_Engine);
        m_Scene = World().CreateScene("Arena");
        World().SetActiveScene(m_Scene);
    }

    engine::World& World() { return m_Engine.GetWorld(); }

    engine::GameObject* AddBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               engine::NavArea area, engine::Scene* scene = nullptr) {
        engine::GameObject* object = World().CreateGameObject(name, nullptr, scene ? scene : m_Scene);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<engine::NavMeshSurfaceBox>(
            engine::NavMeshSurfaceBoxSettings{.size = size, .area = area});
        return object;
    }

    // A 40 x 40 floor centred on the origin with its top at y = 0, and a 4 x 4 rock, 2 tall, in the middle.
    void AddArena(engine::Scene* scene = nullptr) {
        AddBox("Ground", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, engine::NavArea::Walkable, scene);
        AddBox("Rock", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, engine::NavArea::Obstacle, scene);
    }

    void Bake(engine::Scene* scene = nullptr) {
        const engine::NavigationBakeResult result = m_System.BuildFromScene(scene ? *scene : *m_Scene);
        ASSERT_TRUE(result) << result.Error;
    }

    engine::NavMeshAgent* AddAgent(const std::string& name, const glm::vec3& position,
                                   const engine::NavMeshAgentSettings& settings = {},
                                   engine::Scene* scene = nullptr) {
        engine::GameObject* object = World().CreateGameObject(name, nullptr, scene ? scene : m_Scene);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<engine::NavMeshAgent>(m_System, settings);
    }

    // Runs frames until `done()` holds or `seconds` of game time pass; true if it held.
    template <class Done>
    bool RunUntil(float seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame) {
            m_Engine.RunFrame(FrameSeconds);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    void RunFor(float seconds) {
        RunUntil(seconds, [] { return false; });
    }

    int CrowdSize() const { return m_System.GetCrowd() ? m_System.GetCrowd()->GetAgentCount() : 0; }

    engine::Engine m_Engine;
    engine::NavigationSystem m_System;
    engine::Scene* m_Scene = nullptr;
};

}  // namespace navcomptest
