#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Routine.h"

namespace engine {
class VirtualCamera;
}

namespace tervane {

class Player;

/// Changes the in-game camera while playing: the field of view widens during a dash and narrows
/// afterwards, and the camera distance follows the share of picked enemies. Every step is one per
/// frame, so these changes follow the frame rate, not the game speed.
class PlayerCamera final : public engine::Behaviour {
public:
    static constexpr float DashFovLimit = 108.0f;
    static constexpr float DashFovStep = 1.0f;
    static constexpr float DashEndFovLimit = 90.0f;
    static constexpr float DashEndFovStep = 0.5f;
    static constexpr float DistanceStepDown = 0.3f;
    static constexpr float DistanceStepUp = 0.2f;

    /// Stores the rider, takes the in-game camera and narrows it to the resting field of view.
    void Init(Player* player);
    /// Uses this camera instead of the game's in-game camera.
    void SetVirtualCamera(engine::VirtualCamera* camera) { vCamera = camera; }
    engine::VirtualCamera* GetVirtualCamera() const { return vCamera.Get(); }
    /// Restarts the move of the camera distance towards the rider's target.
    void SetBaseFov();
    /// Stops the narrowing and widens the field of view.
    void SetDashFov();
    /// Stops the widening and narrows the field of view.
    void SetDashEndFov();
    /// Stops both field-of-view sequences (not the distance).
    void StopFovIE();

protected:
    void OnDisable() override;

private:
    static engine::Routine SetBaseFovIE(engine::Handle<engine::VirtualCamera> camera, float target);
    static engine::Routine SetDashFovIE(engine::Handle<engine::VirtualCamera> camera);
    static engine::Routine SetDashEndFovIE(engine::Handle<engine::VirtualCamera> camera);

    Player* player = nullptr;
    engine::Handle<engine::VirtualCamera> vCamera;
};

}  // namespace tervane
