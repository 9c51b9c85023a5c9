#pragma once

#include "engine/sequence/Routine.h"
#include "framework/ui/UIFormLogic.h"

namespace tervane {

/// Base of every form of the game: fades in on open and resume, closes after a fade-out (or at
/// once), and keeps its canvas sorted by the depth its group gives it.
class UGuiForm : public framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 10;
    static constexpr float FadeTime = 0.3f;

    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    /// The current sorting order of the form's canvas.
    int Depth() const { return m_Depth; }

    /// Closes after the fade-out.
    void Close() { Close(false); }
    /// Closes at once when `ignoreFade`, otherwise after the fade-out; a disabled form ignores a fading
    /// close.
    void Close(bool ignoreFade);
    /// Plays a UI sound of the UI sound table.
    void PlayUISound(int uiSoundId);

protected:
    void OnEnable() override { m_IsEnd = false; }
    void OnDisable() override { m_IsEnd = true; }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    /// The fade-out-and-close sequence used by `Close`.
    engine::Routine CloseCo(float duration);

    bool m_IsEnd = false;

private:
    int m_OriginalDepth = 0;
    int m_Depth = 0;
};

}  // namespace tervane
