#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "framework/component/GameFrameworkComponent.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace tervane {

/// Owns the virtual cameras (the children of its object, one per camera type) and selects the
/// live one; keeps the main camera's culling mask.
class CinemachineComponent final : public framework::GameFrameworkComponent {
public:
    /// A camera type is the index of the child that carries that virtual camera.
    enum class CameraType : int8_t {
        Null = -1,
        MenuDefault = 0,
        MainDefault = 1,
        MainSuccess = 2,
        MainFail = 3
    };

    /// Game seconds after the first frame at which the screen factor widens the cameras.
    static constexpr float InitFovSeconds = 0.3f;

    /// The brain that blends the virtual cameras into the main camera; set by the scene's rig.
    void SetCinemachineBrain(engine::CameraBrain* brain);
    /// Where the cameras live (their children in type order); this component's own object by default.
    void SetCameraRoot(engine::Transform* root) { m_CameraRoot = root; }

    /// The main camera's brain, or null.
    engine::CameraBrain* MainCamera() const { return m_CinemachineBrain.Get(); }
    /// The main camera's transform, or null.
    engine::Transform* MainCameraTransform() const { return m_MainCameraTransform.Get(); }
    engine::VirtualCamera* GetCurrentCamera() const { return m_CurrentCamera.Get(); }
    /// The virtual camera on the child with that index, or null.
    engine::VirtualCamera* GetCamera(CameraType type) const;
    /// The brain's default blend, seconds.
    void SetBlendTime(float blendTime);
    /// Makes the camera of that type live with follow and look-at targets, blending over `blendTime`.
    void SetCamera(CameraType type, float blendTime, engine::Transform* follow, engine::Transform* lookAt);
    /// The same for a virtual camera given by its transform.
    void SetCamera(engine::Transform* cameraTrans, float blendTime, engine::Transform* follow,
                   engine::Transform* lookAt);
    void AddCameraCullingMask(int layer);
    void RemoveCameraCullingMask(int layer);
    /// Back to the mask the main camera had on the first frame (every change of scene).
    void ResetCameraCullingMask();
    /// Places the current camera at `pos`, turned by the Euler angles `rot` (degrees), with `fov`.
    void SetCurrentCameraInfo(const glm::vec3& pos, const glm::vec3& rot, float fov);

    /// Stores the main camera's mask and transform.
    void InitField();
    /// Widens every active virtual camera by the screen factor, once, 0.3 s after the first frame.
    void InitFov();
    void InitFovWithChild();

protected:
    void Start() override;

private:
    engine::Routine InitFovIE();
    engine::Transform* CameraRoot() const;
    void Reactivate(engine::VirtualCamera* camera) const;

    engine::Handle<engine::CameraBrain> m_CinemachineBrain;
    engine::Handle<engine::VirtualCamera> m_CurrentCamera;
    uint32_t m_DefaultCullingMask = 0xFFFFFFFFu;
    engine::Handle<engine::Transform> m_MainCameraTransform;
    engine::Handle<engine::Transform> m_CameraRoot;
};

}  // namespace tervane
