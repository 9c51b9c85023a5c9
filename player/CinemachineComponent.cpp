/*
 * Selects which virtual camera is live and keeps the main camera's blend time and culling mask.
 * The scene supplies a brain and a root; a camera type is then simply a child index under that
 * root. Selecting a camera sets the blend, assigns its targets and toggles its object so that the
 * brain picks it up. The references are handles that are checked before use, so most calls do
 * nothing while their object is missing.
 */
#include "player/CinemachineComponent.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/GameEntry.h"
#include "ui/AdaptationComponent.h"

namespace tervane {

void CinemachineComponent::SetCinemachineBrain(engine::CameraBrain* brain) {
    m_CinemachineBrain = brain;
    m_MainCameraTransform = brain != nullptr ? brain->GetTransform() : nullptr;
    if (brain != nullptr) {
        // The mask is captured as it stands now, so set the brain before changing any layers. A
        // null brain leaves the earlier mask stored.
        m_DefaultCullingMask = brain->GetCullingMask().Bits();
    }
}

engine::Transform* CinemachineComponent::CameraRoot() const {
    if (auto* root = m_CameraRoot.Get()) {
        return root;
    }
    // Used when no root was set, or when the root that was set has since been destroyed.
    return GetTransform();
}

engine::VirtualCamera* CinemachineComponent::GetCamera(CameraType type) const {
    const int index = static_cast<int>(type);
    auto* root = CameraRoot();
    // CameraType::Null is -1 and fails the first test; a rig with fewer children than types fails
    // the second.
    if (index < 0 || index >= root->GetChildCount()) {
        return nullptr;
    }
    return root->GetChild(index)->GetGameObject()->GetComponent<engine::VirtualCamera>();
}

void CinemachineComponent::SetBlendTime(float blendTime) {
    if (auto* brain = m_CinemachineBrain.Get()) {
        brain->SetDefaultBlend(blendTime);
    }
}

void CinemachineComponent::Reactivate(engine::VirtualCamera* camera) const {
    // Re-activation makes it the most recently activated camera, which the brain makes live.
    auto* object = camera->GetGameObject();
    object->SetActive(false);
    object->SetActive(true);
}

void CinemachineComponent::SetCamera(CameraType type, float blendTime, engine::Transform* follow,
                                     engine::Transform* lookAt) {
    if (type == CameraType::Null) {
        return;
    }
    SetBlendTime(blendTime);
    auto* camera = GetCamera(type);
    // Stored even when null: a type without a camera clears the current one, and
    // SetCurrentCameraInfo then does nothing. The blend time has changed by then.
    m_CurrentCamera = camera;
    if (camera == nullptr) {
        return;
    }
    camera->SetFollow(follow);
    camera->SetLookAt(lookAt);
    Reactivate(camera);
}

void CinemachineComponent::SetCamera(engine::Transform* cameraTrans, float blendTime,
                                     engine::Transform* follow, engine::Transform* lookAt) {
    SetBlendTime(blendTime);
    auto* camera = cameraTrans != nullptr
                       ? cameraTrans->GetGameObject()->GetComponent<engine::VirtualCamera>()
                       : nullptr;
    // Unlike the overload by type, a failed lookup here keeps the current camera.
    if (camera == nullptr) {
        return;
    }
    Reactivate(camera);
    m_CurrentCamera = camera;
    camera->SetFollow(follow);
    camera->SetLookAt(lookAt);
}

void CinemachineComponent::AddCameraCullingMask(int layer) {
    if (auto* brain = m_CinemachineBrain.Get()) {
        // Wraps any layer into 0 to 31. The remainder keeps the sign in C++, so 32 is added before
        // the second one: -1 gives 31, and 33 gives 1.
        brain->GetCullingMask().Set(((layer % 32) + 32) % 32, true);
    }
}

void CinemachineComponent::RemoveCameraCullingMask(int layer) {
    if (auto* brain = m_CinemachineBrain.Get()) {
        brain->GetCullingMask().Set(((layer % 32) + 32) % 32, false);
    }
}

void CinemachineComponent::ResetCameraCullingMask() {
    if (auto* brain = m_CinemachineBrain.Get()) {
        brain->GetCullingMask().SetBits(m_DefaultCullingMask);
    }
}

void CinemachineComponent::SetCurrentCameraInfo(const glm::vec3& pos, const glm::vec3& rot, float fov) {
    auto* camera = m_CurrentCamera.Get();
    if (camera == nullptr) {
        return;
    }
    camera->GetTransform()->SetPositionAndRotation(pos, engine::math::Euler(rot));
    camera->SetFieldOfView(fov);
}

void CinemachineComponent::InitField() {
    if (auto* brain = m_CinemachineBrain.Get()) {
        // Replaces the mask stored by SetCinemachineBrain, so layer changes made before Start
        // become part of the default.
        m_DefaultCullingMask = brain->GetCullingMask().Bits();
        m_MainCameraTransform = brain->GetTransform();
    }
}

void CinemachineComponent::InitFov() {
    if (auto* engine = engine::Engine::Current()) {
        // Only starts the routine; the fields of view change after the wait, using whichever root
        // is set by then.
        engine->Sequences().Start(this, "InitFovIE", InitFovIE());
    }
}

engine::Routine CinemachineComponent::InitFovIE() {
    co_await engine::WaitForSeconds(InitFovSeconds);
    InitFovWithChild();
}

void CinemachineComponent::InitFovWithChild() {
    const float factor =
        GameEntry::Adaptation() != nullptr ? GameEntry::Adaptation()->GetFovFixedArgs() : 1.0f;
    for (auto* camera : CameraRoot()->GetGameObject()->GetComponentsInChildren<engine::VirtualCamera>()) {
        // Scales the present value, so repeated calls compound: a factor of 1.2 turns 50 into 60,
        // then 72.
        camera->SetFieldOfView(camera->GetFieldOfView() * factor);
    }
}

void CinemachineComponent::Start() {
    InitField();
    InitFov();
}

}  // namespace tervane
