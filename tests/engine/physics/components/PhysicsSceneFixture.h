#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tervane::test {

/// Notes the object name of every collider that enters one of its object's colliders, and can act
/// on the enter.
class TriggerLog : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Component* other) override {
        m_Entered.push_back(other->GetGameObject()->GetName());
        if (m_OnEnter) {
            m_OnEnter(other);
        }
    }

    std::vector<std::string> m_Entered;
    std::function<void(engine::Component*)> m_OnEnter;
};

/// A headless engine root with a physics system installed; one RunFrame of the fixed delta is one
/// physics step. The system is declared first so that it outlives the world and its components.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float Step = engine::PhysicsWorld::FixedTimeStep;

    PhysicsScene() { physics.Install(engine); }

    engine::World& World() { return engine.GetWorld(); }

    engine::GameObject* Spawn(const std::string& name, const glm::vec3& position,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject* object =
            World().CreateGameObject(name, parent != nullptr ? parent->GetTransform() : nullptr);
        object->GetTransform()->SetPosition(position);
        return object;
    }

    engine::BoxCollider* AddBox(engine::GameObject* object, const glm::vec3& size, bool isTrigger = false) {
        engine::BoxColliderSettings settings;
        settings.size = size;
        settings.isTrigger = isTrigger;
        return object->AddComponent<engine::BoxCollider>(physics, settings);
    }

    engine::SphereCollider* AddSphere(engine::GameObject* object, float radius, bool isTrigger = false) {
        engine::SphereColliderSettings settings;
        settings.radius = radius;
        settings.isTrigger = isTrigger;
        return object->AddComponent<engine::SphereCollider>(physics, settings);
    }

    engine::Rigidbody* AddBody(engine::GameObject* object, bool kinematic = false, bool useGravity = true) {
        engine::RigidBodySettings settings;
        settings.IsKinematic = kinematic;
        settings.UseGravity = useGravity;
        return object->AddComponent<engine::Rigidbody>(physics, settings);
    }

    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine.RunFrame(Step);
        }
    }

    engine::PhysicsSystem physics;
    engine::Engine engine{engine::EngineSettings{.headless = true}};
};

}  // namespace tervane::test
