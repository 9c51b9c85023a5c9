#pragma once

#include "engine/camera/CameraBrainSettings.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Time;
class VirtualCamera;

/// Sits on the main camera's object and films the scene through the virtual cameras of its world.
///
/// The live camera is the most recently activated one (activated: became active and enabled, as by
/// switching its object off and on again) among those active and enabled now. Cameras that were
/// already active when the brain woke count as activated together, at that moment; among cameras
/// activated at the same moment the higher priority wins, then the one found later in the scene.
/// When the live camera changes, the brain blends from the view it showed to the new camera over
/// `DefaultBlend` seconds with an ease in-out curve: the frame of the change still shows the old
/// view, and the frame at which the blend time has passed shows the new camera exactly. A change
/// during a blend blends on from the view of that moment. The first camera, or any change with a
/// blend time of 0, cuts. With no live camera the brain keeps the last view.
///
/// Runs in LateUpdate, after the targets have moved in Update: it updates the live camera (and the
/// one being blended from, while still active), then writes the result into its own transform and
/// into `GetState()`, which the renderer reads. Time is the frame's game time, or real time with
/// `IgnoreTimeScale`.
class CameraBrain : public Behaviour {
public:
    /// A brain that reads frame time from `time`, which must outlive it.
    explicit CameraBrain(const Time& time);

    /// Sets default blend, culling mask and time source.
    void Apply(const CameraBrainSettings& settings);

    /// Seconds a change of live camera blends over; 2 by default; a running blend keeps its length.
    float GetDefaultBlend() const { return m_DefaultBlend; }
    /// Sets the blend time; negative or NaN values become 0 (cut).
    void SetDefaultBlend(float seconds) { m_DefaultBlend = seconds > 0.0f ? seconds : 0.0f; }

    /// Whether blends and damping run on real time; false by default.
    bool GetIgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    /// The layers the main camera draws, to read or change (Add, Remove, Toggle, Set); every layer by
    /// default. The same mask is part of `GetState()`.
    LayerMask& GetCullingMask() { return m_State.CullingMask; }
    const LayerMask& GetCullingMask() const { return m_State.CullingMask; }

    /// The live virtual camera as chosen at the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return m_Live.Get(); }

    /// True while a blend into the live camera runs (as of the last update).
    bool IsBlending() const { return m_Blending; }

    /// True once some virtual camera has been filmed; before that `GetState()` holds only the pose.
    bool HasView() const { return m_HasView; }

    /// The view the main camera draws: position, rotation, lens and culling mask.
    const CameraState& GetState() const { return m_State; }

    /// Shakes the view: the main camera swings up to `amplitude` world units along its own right and
    /// up axes, `frequency` times a second, fading out over `duration` seconds of the brain's time.
    /// Shakes add up; the blends and the cameras themselves never see them. Non-positive amplitude or
    /// duration does nothing.
    void Shake(float amplitude, float frequency, float duration);
    /// True while some shake still moves the view.
    bool IsShaking() const { return !m_Shakes.empty(); }

    /// Records `camera` as the most recently activated; virtual cameras call it from their OnEnable.
    void NoteActivated(VirtualCamera* camera);

protected:
    /// Takes in the virtual cameras that were active before the brain existed.
    void Awake() override;
    void LateUpdate() override;

private:
    struct Entry {
        Handle<VirtualCamera> Camera;
        std::uint64_t Activation = 0;
    };

    struct ShakeEntry {
        float Amplitude = 0.0f;
        float Frequency = 0.0f;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        float Phase = 0.0f;
    };

    VirtualCamera* PickLive();
    void StartBlendTo(VirtualCamera* live);
    // Advances the shakes by `deltaSeconds` and returns their summed offset in the view's axes.
    glm::vec2 AdvanceShakes(float deltaSeconds);

    const Time* m_Time;
    float m_DefaultBlend = 2.0f;
    bool m_IgnoreTimeScale = false;

    std::vector<Entry> m_Cameras;
    std::uint64_t m_LastActivation = 0;

    Handle<VirtualCamera> m_Live;
    bool m_HasView = false;  // some camera has been shown

    bool m_Blending = false;
    Handle<VirtualCamera> m_BlendFrom;  // null when blending from a fixed view
    CameraState m_BlendFromState;
    float m_BlendElapsed = 0.0f;
    float m_BlendDuration = 0.0f;

    std::vector<ShakeEntry> m_Shakes;
    std::uint32_t m_ShakeCount = 0;  // spreads the phases of shakes started together

    CameraState m_View;   // the blended view before any shake: what a new blend starts from
    CameraState m_State;  // m_View with the shake added: what is drawn
};

}  // namespace engine
