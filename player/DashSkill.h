#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace tervane {

class RiderBody;

/// The dash motion: while enabled, drives the rider's body straight along its forward at `speed`
/// on every physics step; disabling it stops the body.
class DashSkill final : public engine::Behaviour {
public:
    /// Units per second; 0.7 s at 30 covers 21 units.
    static constexpr float DefaultSpeed = 30.0f;

    float speed = DefaultSpeed;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Drive();

    engine::Transform* cachedTransform = nullptr;
    RiderBody* cachedRigidbody = nullptr;
};

}  // namespace tervane
