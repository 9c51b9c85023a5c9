#pragma once

#include "engine/render/CameraSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

/// A perspective camera at its object's transform, looking along the transform's forward (+Z) with the
/// transform's up, the convention of the whole engine. Scale of the transform is ignored.
class Camera final : public Behaviour {
public:
    explicit Camera(const CameraSettings& settings = {});

    /// Takes every setting, the enabled flag included.
    void Apply(const CameraSettings& settings);
    const CameraSettings& GetSettings() const { return m_Settings; }

    /// Vertical field of view in degrees, clamped to 1..179.
    float GetFieldOfView() const { return m_Settings.fieldOfView; }
    void SetFieldOfView(float degrees);

    float GetNearClipPlane() const { return m_Settings.nearClipPlane; }
    float GetFarClipPlane() const { return m_Settings.farClipPlane; }
    /// Sets both planes; refused (with a warning) unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);

    CameraClearFlags GetClearFlags() const { return m_Settings.clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_Settings.clearFlags = flags; }

    const glm::vec4& GetBackgroundColor() const { return m_Settings.backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { m_Settings.backgroundColor = color; }

    /// Bit n set: objects on layer n are drawn. All layers by default.
    std::uint32_t GetCullingMask() const { return m_Settings.cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_Settings.cullingMask = mask; }
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((m_Settings.cullingMask >> layer) & 1u);
    }

    /// Draw order among cameras: lower first.
    float GetDepth() const { return m_Settings.depth; }
    void SetDepth(float depth) { m_Settings.depth = depth; }

    /// World to eye space. The eye space is GL's (looking down -Z), so Z is flipped on the way.
    glm::mat4 GetViewMatrix() const;

    /// Eye to clip space for a picture `aspect` = width / height wide.
    glm::mat4 GetProjectionMatrix(float aspect) const;

    /// Where a world point shows: x and y in 0..1 from the bottom-left of the picture, z its distance in
    /// front of the camera along the forward axis (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

private:
    CameraSettings m_Settings;
};

}  // namespace engine
