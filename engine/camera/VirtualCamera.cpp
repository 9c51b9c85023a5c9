#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/Damping.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

void VirtualCamera::Apply(const VirtualCameraSettings& settings) {
    m_Priority = settings.Priority;
    SetFieldOfView(settings.FieldOfView);
    SetClipPlanes(settings.NearClipPlane, settings.FarClipPlane);
    m_FramingBody = settings.FramingBody;
    SetAimDamping(settings.AimDamping);
    SetEnabled(settings.Enabled);
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // NaN keeps the old value; anything else is held to a lens a projection can be built from.
    if (degrees == degrees) {
        m_FieldOfView = std::clamp(degrees, 1.0f, 179.0f);
    }
}

void VirtualCamera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        spdlog::warn("Virtual camera '{}': clip planes {}..{} refused, keeping {}..{}",
                     GetGameObject()->GetName(), nearPlane, farPlane, m_NearClipPlane, m_FarClipPlane);
        return;
    }
    m_NearClipPlane = nearPlane;
    m_FarClipPlane = farPlane;
}

void VirtualCamera::OnEnable() {
    for (CameraBrain* brain : GetGameObject()->GetWorld()->FindObjectsOfType<CameraBrain>(true)) {
        brain->NoteActivated(this);
    }
}

void VirtualCamera::UpdateState(float deltaSeconds) {
    Transform* own = GetTransform();
    glm::vec3 position = own->GetPosition();
    glm::quat rotation = own->GetRotation();

    // Where the camera aims from: the framed place once it has settled there. Aiming from the
    // lagging position instead would let every lag turn the camera, and the body (which frames along
    // the camera's forward) would then swing it round the target for good.
    glm::vec3 aimFrom = position;
    const Transform* follow = m_Follow.Get();
    if (m_FramingBody && follow != nullptr) {
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 desired =
            follow->GetPosition() - forward * m_FramingBody->CameraDistance + m_FramingBody->Offset;
        aimFrom = desired;
        if (m_SnapNext) {
            position = desired;
        } else {
            // Damped along the camera's own axes, so sideways lag and lag in depth can differ.
            glm::vec3 gap = glm::inverse(rotation) * (desired - position);
            for (int axis = 0; axis < 3; ++axis) {
                gap[axis] *= DampingFactor(m_FramingBody->Damping[axis], deltaSeconds);
            }
            position += rotation * gap;
        }
    }

    if (const Transform* lookAt = m_LookAt.Get()) {
        const glm::vec3 direction = lookAt->GetPosition() - aimFrom;
        if (glm::dot(direction, direction) > 1e-12f) {
            const glm::quat aim = math::LookRotation(direction);
            rotation =
                m_SnapNext ? aim : math::Slerp(rotation, aim, DampingFactor(m_AimDamping, deltaSeconds));
        }
    }

    own->SetPositionAndRotation(position, rotation);
    m_State.Position = position;
    m_State.Rotation = rotation;
    m_State.FieldOfView = m_FieldOfView;
    m_State.NearClipPlane = m_NearClipPlane;
    m_State.FarClipPlane = m_FarClipPlane;
    m_SnapNext = false;
}

}  // namespace engine
