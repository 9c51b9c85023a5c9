#pragma once

#include "engine/scene/Behaviour.h"
#include "player/RiderBody.h"

namespace tervane {

/// A rider body without a physics world: moves its object's transform by the velocity on every
/// physics step and sweeps nothing. Stands in until the rider is carried by a real rigid body.
class TransformRiderBody final : public engine::Behaviour, public RiderBody {
public:
    glm::vec3 GetVelocity() const override { return m_Velocity; }
    void SetVelocity(const glm::vec3& velocity) override { m_Velocity = velocity; }
    std::vector<engine::GameObject*> SphereCastAll(const glm::vec3&, float, const glm::vec3&,
                                                   float) const override {
        return {};
    }

protected:
    void FixedUpdate() override;

private:
    glm::vec3 m_Velocity{0.0f};
};

}  // namespace tervane
