/*
 * Eases this entity's transform toward a followed transform, giving the in-game camera a smooth
 * target. Showing the entity stores its record, publishes the entity in a data node and hands its
 * transform to the camera component. Each physics step then copies the followed pose into
 * followPosition and followRotation and moves a share of the way there. Without a valid record or
 * followed transform, the point stays where it is.
 */
#include "player/CameraPoint.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"
#include "player/CinemachineComponent.h"

#include <algorithm>

namespace tervane {

void CameraPoint::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    SetMainData(userData);
    SetDataNode();
    ChangeToFollowCamera();
}

void CameraPoint::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
}

void CameraPoint::FixedUpdate() {
    if (!m_MainData || m_MainData->GetFollowPoint() == nullptr) {
        return;
    }
    // Refresh the targets before moving, or the point would ease toward the previous step's pose.
    UpdateFollowData();
    UpdateSelfLocation();
}

void CameraPoint::ChangeToFollowCamera() {
    if (auto* cameras = GameEntry::Cinemachine()) {
        cameras->SetCamera(CinemachineComponent::CameraType::MainDefault, BlendSeconds, GetTransform(),
                           GetTransform());
    }
}

void CameraPoint::UpdateRotation(const glm::quat& rotate) {
    // The pitch multiplies on the right, so it turns about the already rotated right axis rather
    // than the world's X axis.
    followRotation = rotate * engine::math::AngleAxis(PitchDegrees, glm::vec3(1.0f, 0.0f, 0.0f));
}

bool CameraPoint::SetMainData(const framework::UserData& userData) {
    m_MainData = RecordAs<CameraPointData>(userData);
    return m_MainData != nullptr;
}

void CameraPoint::SetDataNode() {
    if (auto* nodes = GameEntry::DataNode()) {
        nodes->SetData(Constant::DataNode::CameraPointEntityLogic, framework::Variable::Object(this));
    }
}

void CameraPoint::UpdateFollowData() {
    auto* point = m_MainData->GetFollowPoint();
    UpdatePosition(point->GetPosition());
    UpdateRotation(point->GetRotation());
}

void CameraPoint::UpdatePos() {
    auto* transform = GetTransform();
    const glm::vec3 position = transform->GetPosition();
    // At 0.7, a gap of 10 shrinks to 3, then 0.9, while the target rests. The clamp rules out
    // overshoot and backward motion.
    transform->SetPosition(position + (followPosition - position) * std::clamp(posDamp, 0.0f, 1.0f));
}

void CameraPoint::UpdateRot() {
    auto* transform = GetTransform();
    glm::quat from = transform->GetRotation();
    glm::quat to = followRotation;
    // Along the shorter arc, like a normalised lerp of rotations does.
    if (glm::dot(from, to) < 0.0f) {
        // A quaternion and its negation are the same rotation, so only the path changes, not the
        // end pose.
        to = -to;
    }
    const float t = std::clamp(rotDamp, 0.0f, 1.0f);
    transform->SetRotation(glm::normalize(from * (1.0f - t) + to * t));
}

void CameraPoint::UpdateSelfLocation() {
    UpdatePos();
    UpdateRot();
}

}  // namespace tervane
