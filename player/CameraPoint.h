#pragma once

#include "entity/Entity.h"
#include "player/CameraPointData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace tervane {

/// The invisible point the in-game camera follows and looks at: trails the rider on every physics
/// step, pitched 30 degrees further down than the rider.
class CameraPoint : public Entity {
public:
    /// Extra downward pitch of the point, degrees about its own right axis.
    static constexpr float PitchDegrees = 30.0f;
    static constexpr float BlendSeconds = 0.5f;

    /// Makes the in-game camera live on this point with a 0.5 s blend.
    void ChangeToFollowCamera();
    void UpdatePosition(const glm::vec3& point) { followPosition = point; }
    /// Stores `rotate` followed by the 30 degree pitch.
    void UpdateRotation(const glm::quat& rotate);
    /// Takes the record; false when the show data is not a CameraPointData.
    bool SetMainData(const framework::UserData& userData);
    void SetDataNode();
    /// Reads the followed point's position and rotation.
    void UpdateFollowData();
    /// Covers 70 % of the remaining distance.
    void UpdatePos();
    /// Turns 70 % of the way to the target rotation (normalised linear interpolation).
    void UpdateRot();
    void UpdateSelfLocation();

    float posDamp = 0.7f;
    float rotDamp = 0.7f;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;
    void FixedUpdate() override;

private:
    std::shared_ptr<CameraPointData> m_MainData;
    glm::vec3 followPosition{0.0f};
    glm::quat followRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tervane
