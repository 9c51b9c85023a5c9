#include "ui/UGuiForm.h"

#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "framework/component/SoundComponent.h"
#include "ui/UIExtension.h"

namespace tervane {

void UGuiForm::Close(bool ignoreFade) {
    auto& sequences = engine::Engine::Current()->Sequences();
    sequences.StopAll(this);
    if (ignoreFade) {
        UIExtension::CloseUIForm(this);
        return;
    }
    if (!m_IsEnd) {
        sequences.Start(this, "CloseCo", CloseCo(FadeTime));
    }
}

engine::Routine UGuiForm::CloseCo(float duration) {
    // TODO(form look): tween the canvas group's alpha to 0 here once forms have canvases.
    co_await engine::WaitForSeconds(duration);
    UIExtension::CloseUIForm(this);
}

void UGuiForm::PlayUISound(int uiSoundId) {
    if (auto* sound = GameEntry::Sound()) {
        SoundExtension::PlayUISound(*sound, uiSoundId);
    }
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int oldDepth = m_Depth;
    framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    const int delta = 1000 * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    m_Depth = oldDepth + delta;
}

}  // namespace tervane
