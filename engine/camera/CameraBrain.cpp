/*
 * Each LateUpdate picks the live camera, starts or advances a blend toward it, and writes the
 * resulting pose and lens to the brain's transform and to `m_State`. Activation numbers from one
 * rising counter decide which camera is live, so NoteActivated and Awake feed the list that
 * PickLive searches. The view is kept twice: `m_View` without shake, as the start of the next
 * blend, and `m_State` with shake, as drawn.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Smoothstep: starts and ends at rest, symmetric about the middle.
float EaseInOut(float t) {
    // The clamp keeps the cubic inside 0..1. For example, t = 0.25 gives 0.0625 * 2.5, about
    // 0.156.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraBrain::CameraBrain(const Time& time) : m_Time(&time) {}

void CameraBrain::Shake(float amplitude, float frequency, float duration) {
    // Written as negated comparisons so that NaN is refused too. A positive duration is also what
    // lets AdvanceShakes divide by it.
    if (!(amplitude > 0.0f) || !(duration > 0.0f)) {
        return;
    }
    // Golden-ratio steps keep the phases of shakes started in one frame from lining up.
    const float phase = 2.399963f * static_cast<float>(m_ShakeCount++);
    m_Shakes.push_back({amplitude, frequency > 0.0f ? frequency : 0.0f, duration, 0.0f, phase});
}

glm::vec2 CameraBrain::AdvanceShakes(float deltaSeconds) {
    constexpr float TwoPi = 6.2831853f;
    glm::vec2 offset(0.0f);
    for (ShakeEntry& shake : m_Shakes) {
        shake.Elapsed += deltaSeconds;
        // Halfway through a 0.5 second shake, at 0.25 elapsed, the fade is 0.5. At the end it is
        // 0, so an entry stops moving the view before it is erased below.
        const float fade = 1.0f - std::clamp(shake.Elapsed / shake.Duration, 0.0f, 1.0f);
        const float angle = TwoPi * shake.Frequency * shake.Elapsed + shake.Phase;
        // Up moves at a slightly different rate from sideways, so the swing traces no straight line.
        offset.x += shake.Amplitude * fade * std::sin(angle);
        offset.y += shake.Amplitude * fade * 0.8f * std::sin(angle * 1.37f + 1.0f);
    }
    std::erase_if(m_Shakes, [](const ShakeEntry& shake) { return shake.Elapsed >= shake.Duration; });
    return offset;
}

void CameraBrain::Apply(const CameraBrainSettings& settings) {
    SetDefaultBlend(settings.DefaultBlend);
    m_State.CullingMask = settings.CullingMask;
    m_IgnoreTimeScale = settings.IgnoreTimeScale;
}

void CameraBrain::NoteActivated(VirtualCamera* camera) {
    if (camera == nullptr) {
        return;
    }
    // Each call takes a fresh number, so the camera reported last outranks all earlier ones. A
    // known camera is renumbered in place, which keeps the list free of duplicates.
    const std::uint64_t activation = ++m_LastActivation;
    for (Entry& entry : m_Cameras) {
        if (entry.Camera.Get() == camera) {
            entry.Activation = activation;
            return;
        }
    }
    m_Cameras.push_back({Handle<VirtualCamera>(camera), activation});
}

void CameraBrain::Awake() {
    const Transform* own = GetTransform();
    m_State.Position = own->GetPosition();
    m_State.Rotation = own->GetRotation();
    m_View = m_State;

    // One number is shared by all cameras added here, so priority decides among them in PickLive.
    // Cameras already listed keep their own number.
    const std::uint64_t together = ++m_LastActivation;
    for (VirtualCamera* camera : GetGameObject()->GetWorld()->FindObjectsOfType<VirtualCamera>()) {
        const bool known = std::any_of(m_Cameras.begin(), m_Cameras.end(),
                                       [camera](const Entry& entry) { return entry.Camera.Get() == camera; });
        if (!known && camera->IsActiveAndEnabled()) {
            m_Cameras.push_back({Handle<VirtualCamera>(camera), together});
        }
    }
}

VirtualCamera* CameraBrain::PickLive() {
    // Destroyed cameras go first, because the loop below uses each handle without a null check.
    // Disabled ones stay listed and are only skipped.
    std::erase_if(m_Cameras, [](const Entry& entry) { return !entry.Camera; });
    VirtualCamera* best = nullptr;
    std::uint64_t bestActivation = 0;
    for (const Entry& entry : m_Cameras) {
        VirtualCamera* camera = entry.Camera.Get();
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        // Later entries win full ties, hence >= on the priority.
        if (best == nullptr || entry.Activation > bestActivation ||
            (entry.Activation == bestActivation && camera->GetPriority() >= best->GetPriority())) {
            best = camera;
            bestActivation = entry.Activation;
        }
    }
    return best;
}

void CameraBrain::StartBlendTo(VirtualCamera* live) {
    VirtualCamera* previous = m_Live.Get();
    // Set before the early returns, so that the next LateUpdate sees no change and does not start
    // over.
    m_Live = live;
    if (live == nullptr) {
        m_Blending = false;  // hold the last view
        return;
    }
    live->ResetDamping();
    if (!m_HasView || m_DefaultBlend <= 0.0f) {
        m_Blending = false;
        return;
    }
    // From a camera that may keep moving, unless the change interrupts a blend: then from the view
    // on screen, frozen, so the picture does not jump.
    m_BlendFrom = m_Blending ? nullptr : previous;
    // Also the fallback when the previous camera is gone or switched off. Taking `m_State` instead
    // would carry the current shake into the blend and then add shake on top.
    m_BlendFromState = m_View;
    m_BlendElapsed = 0.0f;
    m_BlendDuration = m_DefaultBlend;
    m_Blending = true;
}

void CameraBrain::LateUpdate() {
    const float deltaSeconds = m_IgnoreTimeScale ? m_Time->UnscaledDeltaTime() : m_Time->DeltaTime();

    VirtualCamera* live = PickLive();
    if (live != m_Live.Get()) {
        StartBlendTo(live);
    } else if (m_Blending) {
        m_BlendElapsed += deltaSeconds;
    }
    // Shakes do not age while no camera is live, since this returns before they are advanced.
    if (live == nullptr) {
        return;
    }

    live->UpdateState(deltaSeconds);
    CameraState view = live->GetState();
    if (m_Blending) {
        // While the old camera is active its state is refreshed every frame. Once it is not, the
        // last stored state stays as the blend's start.
        if (VirtualCamera* from = m_BlendFrom.Get(); from != nullptr && from->IsActiveAndEnabled()) {
            from->UpdateState(deltaSeconds);
            m_BlendFromState = from->GetState();
        }
        if (m_BlendElapsed >= m_BlendDuration) {
            m_Blending = false;
        } else {
            view = BlendCameraStates(m_BlendFromState, view, EaseInOut(m_BlendElapsed / m_BlendDuration));
        }
    }

    // The mask belongs to the brain, so it is carried over from the last state before `m_State` is
    // replaced below.
    view.CullingMask = m_State.CullingMask;
    m_View = view;
    const glm::vec2 shake = AdvanceShakes(deltaSeconds);
    view.Position += view.Rotation * glm::vec3(shake.x, shake.y, 0.0f);
    m_State = view;
    m_HasView = true;
    GetTransform()->SetPositionAndRotation(view.Position, view.Rotation);
}

}  // namespace engine
