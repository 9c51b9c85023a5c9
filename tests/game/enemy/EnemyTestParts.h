/*
 * Lets tests drive enemies and camps directly and see what the enemy code asks of its agent and
 * body. The three subclasses republish inherited hooks so that a test can call them itself,
 * without an entity manager. The two fakes are components that store the last value they were
 * given and move nothing, so any change of position comes from elsewhere.
 */
#pragma once

#include "enemy/EnemyCamp.h"
#include "enemy/EnemyHorseman.h"
#include "enemy/EnemyInfantry.h"
#include "enemy/IEnemyBody.h"
#include "engine/behavior/IMover.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

#include <memory>

namespace tervane::test {

/// Leaders, soldiers and camps whose show and update the tests drive by hand.
class TestHorseman : public EnemyHorseman {
public:
    using EnemyHorseman::OnShow;
    using EnemyHorseman::SetDeath;
};

class TestInfantry : public EnemyInfantry {
public:
    using EnemyInfantry::OnShow;
};

class TestCamp : public EnemyCamp {
public:
    using EnemyCamp::OnShow;
    using EnemyCamp::OnUpdate;
};

/// A navigation agent that stands where its object is and remembers what it was told.
class FakeMover final : public engine::Behaviour, public engine::bt::IMover {
public:
    bool SetDestination(const glm::vec3& destination) override {
        m_Destination = destination;
        // Counts calls, not changes: the same destination sent twice gives 2, which is how a test
        // notices a needless resend.
        ++m_DestinationsSent;
        return true;
    }
    glm::vec3 GetDestination() const override { return m_Destination; }
    glm::vec3 Velocity() const override { return m_Velocity; }
    void SetSpeed(float speed) override { m_Speed = speed; }
    void SetAngularSpeed(float) override {}
    void SetStopped(bool stopped) override { m_Stopped = stopped; }
    // Together with HasPath this describes an agent that has no way left to go, whatever
    // destination it was sent.
    float RemainingDistance() const override { return 0.0f; }
    bool HasPath() const override { return false; }
    glm::vec3 Position() const override { return GetTransform()->GetPosition(); }

    glm::vec3 m_Destination{0.0f};
    glm::vec3 m_Velocity{0.0f};
    float m_Speed = 0.0f;
    // Starts as stopped, so reading false proves that someone released the agent.
    bool m_Stopped = true;
    int m_DestinationsSent = 0;
};

/// A body that records the collider and kinematic switches.
class FakeBody final : public engine::Behaviour, public IEnemyBody {
public:
    void SetColliderEnabled(bool enabled) override { m_ColliderEnabled = enabled; }
    void SetKinematic(bool kinematic) override {
        m_Kinematic = kinematic;
        ++m_KinematicSwitches;
    }
    void SetVelocity(const glm::vec3& velocity) override { m_Velocity = velocity; }

    bool m_ColliderEnabled = false;
    // Starts as kinematic, so reading false proves that the body was let go.
    bool m_Kinematic = true;
    int m_KinematicSwitches = 0;
    glm::vec3 m_Velocity{0.0f};
};

}  // namespace tervane::test
