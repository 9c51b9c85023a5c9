/*
 * Resets the per-level services on entry, then counts game time until the scene change. OnEnter
 * clears the flags and the timer, runs Init and the atlas preload, and only then sets m_StartGame,
 * which OnUpdate tests before it does anything. OnUpdate opens the cover form once, waits, and
 * passes the next scene and the game mode to ProcedureChangeScene through the procedure owner's
 * data.
 */
#include "flow/procedure/ProcedureMenu.h"

#include "entity/SpriteAtlasComponent.h"
#include "entity/ThemeComponent.h"
#include "flow/CoinComponent.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureChangeScene.h"
#include "framework/component/ConfigComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIEvents.h"
#include "player/JoystickComponent.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/SceneChangeForm.h"

#include <spdlog/spdlog.h>

namespace tervane {

void ProcedureMenu::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: menu");
    m_OpenSuccessSubscription =
        GameEntry::Event()->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(),
                                      [](const void*, const framework::GameEventArgs&) {});
    // The form pointer is null when no cover is open, and then there is nothing to close.
    if (auto* cover = UIExtension::GetUIForm<SceneChangeForm>(UIFormId::SceneChangeForm)) {
        cover->CloseEffect();
    }
    m_StartGame = false;
    // Clearing this on each entry lets OnUpdate open the cover again on a later visit; left true,
    // the wait would run with no cover opened.
    m_ChangeStart = false;
    m_ChangeStartSeconds = 0.0f;
    Init();
    PreloadSpriteAtlas();
    m_StartGame = true;
}

void ProcedureMenu::Init() {
    GameEntry::Joystick()->InitInput();
    GameEntry::Coin()->InitInGameCoin();
    GameEntry::Settle()->Init();
    GameEntry::Game()->Init();
    GameEntry::Theme()->SetLoadingCameraClearFlags();
}

void ProcedureMenu::PreloadSpriteAtlas() {
    GameEntry::SpriteAtlas()->PreloadDefaultSpriteAtlas();
}

void ProcedureMenu::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_StartGame) {
        return;
    }
    // The frame that opens the cover counts towards the wait: with a wait of 0.5 s and frames of
    // 0.25 s, the second update changes the scene.
    m_ChangeStartSeconds += elapseSeconds;
    if (!m_ChangeStart) {
        m_ChangeStart = true;
        UIExtension::OpenUIForm(UIFormId::SceneChangeForm);
    }
    if (m_ChangeStartSeconds >= Constant::Time::SceneOutSeconds) {
        // Both values are stored before ChangeState, so they are already in the owner's data when
        // the next procedure takes over. The mode is narrowed to one byte, so GameMode values must
        // stay within 0 to 255.
        procedureOwner.SetData("NextSceneId",
                               framework::Variable::Int32(GameEntry::Config()->GetInt("Scene.Main")));
        procedureOwner.SetData(
            "GameMode",
            framework::Variable::Byte(static_cast<uint8_t>(GameEntry::Level()->GetCurrentGameMode())));
        ChangeState<ProcedureChangeScene>(procedureOwner);
    }
}

void ProcedureMenu::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    if (auto* events = GameEntry::Event()) {
        events->Unsubscribe(framework::OpenUIFormSuccessEventArgs::EventId(), m_OpenSuccessSubscription);
    }
    m_OpenSuccessSubscription = 0;
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

}  // namespace tervane
