#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCameraSettings.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace engine {

class CameraBrain;
class Transform;

/// One way of filming the scene: a lens, an optional framing body that keeps the camera at a distance
/// from a follow target, and an aim at a look-at target. The camera brain on the main camera picks
/// the live virtual camera (the most recently activated one) and blends it into the main camera.
///
/// The camera's pose is its own transform: each frame in which a brain uses it, the body moves the
/// transform towards the framed place and the aim turns it towards the look-at target, so placing the
/// transform by hand is the way to put a camera without a body somewhere. With a body, the aim is
/// taken from the framed place rather than from where the damped camera lags behind, so a lag shows
/// as the target drifting on screen and never turns the camera. A camera only moves while a brain
/// uses it; the first update after it goes live places it without damping.
class VirtualCamera : public Behaviour {
public:
    /// Sets priority, lens, body, aim damping and the enabled flag.
    void Apply(const VirtualCameraSettings& settings);

    /// Breaks ties between cameras activated at the same moment; the higher wins. 10 by default.
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    /// Vertical field of view in degrees; 60 by default.
    float GetFieldOfView() const { return m_FieldOfView; }
    /// Sets the field of view, kept within 1..179 degrees.
    void SetFieldOfView(float degrees);

    /// Clip planes in world units; 0.3 and 1000 by default.
    float GetNearClipPlane() const { return m_NearClipPlane; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    /// Sets both planes; a pair that is not 0 < near < far is refused with a warning.
    void SetClipPlanes(float nearPlane, float farPlane);

    /// The transform the framing body keeps its distance from, or null (also once it is destroyed).
    Transform* GetFollow() const { return m_Follow.Get(); }
    void SetFollow(Transform* target) { m_Follow = target; }

    /// The transform the camera turns to face, or null; without one the rotation is left alone.
    Transform* GetLookAt() const { return m_LookAt.Get(); }
    void SetLookAt(Transform* target) { m_LookAt = target; }

    /// The framing body, to read or change its distance, offset and damping; null if there is none.
    FramingBodySettings* GetFramingBody() { return m_FramingBody ? &*m_FramingBody : nullptr; }
    const FramingBodySettings* GetFramingBody() const { return m_FramingBody ? &*m_FramingBody : nullptr; }
    /// Gives the camera a framing body, or takes it away with nullopt.
    void SetFramingBody(const std::optional<FramingBodySettings>& body) { m_FramingBody = body; }

    /// Seconds to turn 99 % of the way towards the look-at target; 0 (the default) aims rigidly.
    float GetAimDamping() const { return m_AimDamping; }
    void SetAimDamping(float seconds) { m_AimDamping = seconds > 0.0f ? seconds : 0.0f; }

    /// The pose and lens computed at the camera's last update (the culling mask is the brain's).
    const CameraState& GetState() const { return m_State; }

    /// Makes the next update place the camera at once, without damping (after a target jumped).
    void ResetDamping() { m_SnapNext = true; }

protected:
    /// Tells the brains of the world that this camera is now the most recently activated one.
    void OnEnable() override;

private:
    friend class CameraBrain;

    // Moves the camera by body and aim over `deltaSeconds` and refreshes the state.
    void UpdateState(float deltaSeconds);

    int m_Priority = 10;
    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    Handle<Transform> m_Follow;
    Handle<Transform> m_LookAt;
    std::optional<FramingBodySettings> m_FramingBody;
    float m_AimDamping = 0.0f;
    bool m_SnapNext = true;
    CameraState m_State;
};

}  // namespace engine
