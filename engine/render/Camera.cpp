/*
 * Keeps a perspective camera's field of view and clip planes usable and derives its matrices from
 * them on demand. No matrix is cached: each call reads the current transform and settings, so a
 * change shows at once. Projecting a point chains the view matrix, the projection matrix and the
 * divide by w.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

Camera::Camera(const CameraSettings& settings) {
    Apply(settings);
}

void Camera::Apply(const CameraSettings& settings) {
    m_Settings = settings;
    m_Settings.fieldOfView = std::clamp(m_Settings.fieldOfView, 1.0f, 179.0f);
    // The negated test also catches NaN, which fails both comparisons. The planes are replaced as
    // a pair, so the result is in order whichever one was bad.
    if (!(m_Settings.nearClipPlane > 0.0f && m_Settings.farClipPlane > m_Settings.nearClipPlane)) {
        spdlog::warn("camera clip planes {}..{} are not 0 < near < far; using 0.3..1000",
                     m_Settings.nearClipPlane, m_Settings.farClipPlane);
        m_Settings.nearClipPlane = 0.3f;
        m_Settings.farClipPlane = 1000.0f;
    }
    SetEnabled(settings.enabled);
}

void Camera::SetFieldOfView(float degrees) {
    m_Settings.fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        spdlog::warn("camera clip planes {}..{} refused: need 0 < near < far", nearPlane, farPlane);
        return;
    }
    m_Settings.nearClipPlane = nearPlane;
    m_Settings.farClipPlane = farPlane;
}

glm::mat4 Camera::GetViewMatrix() const {
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (const Transform* transform = GetTransform()) {
        position = transform->GetPosition();
        rotation = transform->GetRotation();
    }
    // The camera looks along its +Z; GL's eye space looks along -Z. Flipping Z after the inverse pose
    // turns one into the other without mirroring the picture left to right.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // A point 5 units ahead has z = +5 in the camera's own space and leaves here with z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::GetProjectionMatrix(float aspect) const {
    // A zero or negative aspect falls back to a square picture, since the projection divides by
    // it.
    return glm::perspective(glm::radians(m_Settings.fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                            m_Settings.nearClipPlane, m_Settings.farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 eye = GetViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = GetProjectionMatrix(aspect) * eye;
    // w is zero for a point in the camera's own plane; the tiny value keeps the division finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // With a 90 degree view and aspect 1, a point 2 right and 4 ahead has x / w = 0.5, so it shows
    // at x = 0.75, y = 0.5, z = 4.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

}  // namespace engine
