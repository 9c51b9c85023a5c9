/*
 * Keeps a full-size cover over the screen during a scene change and removes it after a delay.
 * Opening clears the closing flag, each resume sets the cover to full scale, and CloseEffect
 * starts the timed close.
 */
#include "ui/form/SceneChangeForm.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "flow/Constant.h"

namespace tervane {

void SceneChangeForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Bg = GetTransform()->Find("Bg");
}

void SceneChangeForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_StartClose = false;
    m_CloseSeconds = 0.0f;
}

void SceneChangeForm::OnResume() {
    UGuiForm::OnResume();
    OpenEffect();
}

void SceneChangeForm::OpenEffect() {
    engine::Engine::Current()->Sequences().Start(this, OpenEffectIE());
}

void SceneChangeForm::CloseEffect() {
    // Set at once, so StartClose reports true during the whole wait while the cover is still up.
    m_StartClose = true;
    engine::Engine::Current()->Sequences().Start(this, "CloseEffectIE", CloseEffectIE());
}

engine::Routine SceneChangeForm::OpenEffectIE() {
    if (m_Bg != nullptr) {
        m_Bg->SetLocalScale(glm::vec3(1.0f));
    }
    // This await also makes the function a coroutine; without it no Routine would be returned.
    co_await engine::NextFrame();
}

engine::Routine SceneChangeForm::CloseEffectIE() {
    co_await engine::WaitForSeconds(Constant::Time::SceneEnterSeconds);
    Close(true);
}

}  // namespace tervane
