/*
 * Animates the in-game camera through frame-stepped sequences registered under this object and a
 * name. One name drives the camera distance; two others drive the field of view in opposite
 * directions, and each of them is started only after both have been stopped. Distance and field of
 * view can therefore move at the same time.
 */
#include "player/PlayerCamera.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "player/CinemachineComponent.h"
#include "player/Player.h"

#include <spdlog/spdlog.h>

namespace tervane {
namespace {
constexpr const char* BaseFovName = "SetBaseFovIE";
constexpr const char* DashFovName = "SetDashFovIE";
constexpr const char* DashEndFovName = "SetDashEndFovIE";

engine::SequenceScheduler* Sequences() {
    auto* engine = engine::Engine::Current();
    return engine != nullptr ? &engine->Sequences() : nullptr;
}
}  // namespace

void PlayerCamera::Init(Player* owner) {
    player = owner;
    if (auto* cameras = GameEntry::Cinemachine()) {
        vCamera = cameras->GetCamera(CinemachineComponent::CameraType::MainDefault);
    }
    SetDashEndFov();
}

void PlayerCamera::SetBaseFov() {
    auto* sequences = Sequences();
    if (sequences == nullptr || player == nullptr) {
        return;
    }
    // Stopping comes before the camera check, so an earlier move ends even if no new one can
    // start. The target is read once here; a later change to it needs another call.
    sequences->Stop(this, BaseFovName);
    if (vCamera.Get() == nullptr || vCamera->GetFramingBody() == nullptr) {
        return;
    }
    sequences->Start(this, BaseFovName, SetBaseFovIE(vCamera, player->GetBaseFov()));
}

void PlayerCamera::SetDashFov() {
    // Both directions must stop first: a widening and a narrowing sequence running together would
    // pull the same value opposite ways each frame.
    StopFovIE();
    if (auto* sequences = Sequences(); sequences != nullptr && vCamera.Get() != nullptr) {
        sequences->Start(this, DashFovName, SetDashFovIE(vCamera));
    }
}

void PlayerCamera::SetDashEndFov() {
    StopFovIE();
    if (auto* sequences = Sequences(); sequences != nullptr && vCamera.Get() != nullptr) {
        sequences->Start(this, DashEndFovName, SetDashEndFovIE(vCamera));
    }
}

void PlayerCamera::StopFovIE() {
    if (auto* sequences = Sequences()) {
        sequences->Stop(this, DashFovName);
        sequences->Stop(this, DashEndFovName);
    }
}

void PlayerCamera::OnDisable() {
    if (auto* sequences = Sequences()) {
        sequences->StopAll(this);
    }
}

engine::Routine PlayerCamera::SetBaseFovIE(engine::Handle<engine::VirtualCamera> camera, float target) {
    // The body is looked up again after each wait because the camera may vanish between frames;
    // null then ends the move. The captured handle is the coroutine's own parameter, so it
    // outlives every suspension.
    auto distance = [&camera]() -> float* {
        auto* body = camera.Get() != nullptr ? camera->GetFramingBody() : nullptr;
        return body != nullptr ? &body->CameraDistance : nullptr;
    };
    if (float* start = distance(); start == nullptr) {
        co_return;
    } else if (*start > target) {
        // The last step is not clamped, so the distance may pass the target by less than one step:
        // from 12.5 towards 12 it goes 12.2, then 11.9, and stops.
        for (float* d = start; d != nullptr && *d > target; d = distance()) {
            *d -= DistanceStepDown;
            co_await engine::NextFrame();
        }
    } else {
        for (float* d = start; d != nullptr && *d < target; d = distance()) {
            *d += DistanceStepUp;
            co_await engine::NextFrame();
        }
    }
}

engine::Routine PlayerCamera::SetDashFovIE(engine::Handle<engine::VirtualCamera> camera) {
    // The limit itself still takes a step: from 90 the view widens to 108, then once more to 109,
    // where it rests.
    while (camera.Get() != nullptr && camera->GetFieldOfView() <= DashFovLimit) {
        camera->SetFieldOfView(camera->GetFieldOfView() + DashFovStep);
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerCamera::SetDashEndFovIE(engine::Handle<engine::VirtualCamera> camera) {
    while (camera.Get() != nullptr && camera->GetFieldOfView() > DashEndFovLimit) {
        camera->SetFieldOfView(camera->GetFieldOfView() - DashEndFovStep);
        co_await engine::NextFrame();
    }
}

}  // namespace tervane
