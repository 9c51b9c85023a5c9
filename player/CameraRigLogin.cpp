/*
 * Registers a scene's camera rig with the shared camera component when the scene wakes: first the
 * brain, then the root whose children are the virtual cameras, then the delayed widening. Without
 * a camera component nothing is registered.
 */
#include "player/CameraRigLogin.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/GameEntry.h"
#include "player/CinemachineComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void CameraRigLogin::Login() {
    CinemachineComponent* cameras = GameEntry::Cinemachine();
    if (cameras == nullptr) {
        spdlog::warn("CameraRigLogin on '{}': no camera component to log in with",
                     GetGameObject()->GetName());
        return;
    }
    engine::Transform* mainCamera = m_MainCamera.Get();
    engine::CameraBrain* brain =
        mainCamera != nullptr ? mainCamera->GetGameObject()->GetComponent<engine::CameraBrain>() : nullptr;
    if (brain == nullptr) {
        spdlog::warn(
            "CameraRigLogin on '{}': its main camera carries no camera brain; the virtual cameras "
            "will not be filmed",
            GetGameObject()->GetName());
    }
    // A missing brain is passed on as null, replacing any earlier one; the root and the widening
    // are still set up.
    cameras->SetCinemachineBrain(brain);
    cameras->SetCameraRoot(GetTransform());
    cameras->InitFov();
}

}  // namespace tervane
