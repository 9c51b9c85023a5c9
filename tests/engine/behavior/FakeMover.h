#pragma once

#include "engine/behavior/IMover.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <glm/geometric.hpp>

#include <functional>
#include <vector>

namespace tervane::test {

/// A mover that walks its object in a straight line toward its destination at its speed, once per
/// frame of game time, and remembers what it was told.
class FakeMover : public engine::Behaviour, public engine::bt::IMover {
public:
    explicit FakeMover(const engine::Time& clock) : m_Clock(&clock) {}

    /// Refuses destinations for which this returns false; accepts all when empty.
    std::function<bool(const glm::vec3&)> accepts;
    std::vector<glm::vec3> destinations;   // every destination accepted, in order
    std::vector<double> destinationTimes;  // game time of each, from the clock
    std::vector<double> arrivalTimes;      // game time of each arrival
    float speed = 0.0f;
    float angularSpeed = 0.0f;
    bool stopped = true;

    bool SetDestination(const glm::vec3& destination) override {
        if (accepts && !accepts(destination)) {
            return false;
        }
        m_Destination = destination;
        m_HasPath = true;
        destinations.push_back(destination);
        destinationTimes.push_back(m_Clock->TimeSinceStart());
        return true;
    }
    glm::vec3 GetDestination() const override { return m_HasPath ? m_Destination : Position(); }
    glm::vec3 Velocity() const override { return m_Velocity; }
    void SetSpeed(float value) override { speed = value; }
    void SetAngularSpeed(float value) override { angularSpeed = value; }
    void SetStopped(bool value) override { stopped = value; }
    float RemainingDistance() const override {
        return m_HasPath ? glm::distance(Position(), m_Destination) : 0.0f;
    }
    bool HasPath() const override { return m_HasPath; }
    glm::vec3 Position() const override { return GetTransform()->GetPosition(); }

protected:
    void Update() override {
        m_Velocity = glm::vec3(0.0f);
        if (stopped || !m_HasPath) {
            return;
        }
        const float dt = m_Clock->DeltaTime();
        const glm::vec3 next = engine::math::MoveTowards(Position(), m_Destination, speed * dt);
        if (dt > 0.0f) {
            m_Velocity = (next - Position()) / dt;
        }
        GetTransform()->SetPosition(next);
        m_HasPath = next != m_Destination;
        if (!m_HasPath) {
            arrivalTimes.push_back(m_Clock->TimeSinceStart());
        }
    }

private:
    const engine::Time* m_Clock;
    glm::vec3 m_Destination = glm::vec3(0.0f);
    glm::vec3 m_Velocity = glm::vec3(0.0f);
    bool m_HasPath = false;
};

}  // namespace tervane::test
