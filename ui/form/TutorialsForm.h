#pragma once

#include "engine/core/Object.h"
#include "ui/UGuiForm.h"

namespace engine::ui {
class Text;
}

namespace tervane {

/// The first level's hint over the play: "Hold to run" and "Release to dash", the line that fits
/// what the rider does now pulsing and the other one dimmed. It only shows; when it opens and
/// closes is the tutorial component's business.
class TutorialsForm final : public UGuiForm {
public:
    /// Pulses per second of the emphasised line.
    static constexpr float PulseRate = 1.5f;

    /// True while the hint emphasises "Release to dash" (the rider runs), false for "Hold to run".
    bool EmphasisesRelease() const { return m_EmphasisesRelease; }

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void Animate();

    engine::Handle<engine::ui::Text> m_Hold;
    engine::Handle<engine::ui::Text> m_Release;
    float m_Time = 0.0f;
    bool m_EmphasisesRelease = false;
};

}  // namespace tervane
