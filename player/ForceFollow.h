#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace tervane {

/// Keeps an object (a picked enemy) trailing a transform (the lance's carry point) on every physics
/// step: 30 % of the way to the offset point, rotation set at once.
class ForceFollow final : public engine::Behaviour {
public:
    /// Share of the remaining distance covered per physics step.
    static constexpr float FollowFactor = 0.3f;

    /// `followOffset` is in the followed transform's local axes (rotated and scaled by it);
    /// `followRotate` is applied after the followed rotation.
    void Init(engine::Transform* followTrans, const glm::vec3& followOffset, const glm::quat& followRotate);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Transform* cachedTrans = nullptr;
    engine::Handle<engine::Transform> followTrans;
    glm::vec3 followOffset{0.0f};
    glm::quat followRotate{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tervane
