#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace tervane {

/// Sits on a scene's camera rig, whose children are the virtual cameras in camera-type order, and
/// hands the rig and the main camera's brain to the game's CinemachineComponent as the scene
/// wakes, before anything selects a camera. The screen's field-of-view factor then widens this
/// rig's cameras once, as it did the first rig's.
class CameraRigLogin final : public engine::Behaviour {
public:
    /// The object that carries the main camera and its brain.
    void SetMainCamera(engine::Transform* mainCamera) { m_MainCamera = mainCamera; }
    engine::Transform* GetMainCamera() const { return m_MainCamera.Get(); }

    /// Gives the brain and this rig to the CinemachineComponent; logs what is missing.
    void Login();

protected:
    void Awake() override { Login(); }

private:
    engine::Handle<engine::Transform> m_MainCamera;
};

}  // namespace tervane
