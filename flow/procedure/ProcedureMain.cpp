/*
 * Runs a stay in a level, from the menu over it to the return to the menu scene. Entering
 * subscribes to events, resets the state of the last stay and initialises the game mode, which
 * then gets each update until OnLeave shuts it down. The modes are created once in OnInit and
 * owned by the map; the current game is a plain pointer into it. Once the flag for going to the
 * menu is set, the update opens the cover, waits for it and hands over to the change of scene.
 */
#include "flow/procedure/ProcedureMain.h"

#include "entity/ThemeComponent.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "flow/game/NormalGame.h"
#include "flow/procedure/ProcedureChangeScene.h"
#include "framework/component/ConfigComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIEvents.h"
#include "player/InputComponent.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/GameMainForm.h"
#include "ui/form/SceneChangeForm.h"

#include <spdlog/spdlog.h>

namespace tervane {

ProcedureMain::ProcedureMain() = default;
ProcedureMain::~ProcedureMain() = default;

void ProcedureMain::OnInit(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnInit(procedureOwner);
    m_Games[GameMode::Normal] = std::make_unique<NormalGame>();
}

void ProcedureMain::OnDestroy(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnDestroy(procedureOwner);
    // Destroys the modes. Their event handlers hold plain pointers to them, so OnLeave must have
    // shut the current one down before this.
    m_Games.clear();
}

void ProcedureMain::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: main");
    // 1. Handlers.
    auto* events = GameEntry::Event();
    // Subscribed before the forms below are requested, so that none of their success events is
    // missed.
    m_OpenSuccessSubscription =
        events->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId(),
                          [this](const void* sender, const framework::GameEventArgs& args) {
                              OnOpenUIFormSuccess(sender, args);
                          });
    m_GameStartSubscription = events->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
    // 2. The cover from the change of scene comes down.
    if (auto* cover = UIExtension::GetUIForm<SceneChangeForm>(UIFormId::SceneChangeForm)) {
        cover->CloseEffect();
    }
    // 3. A fresh stay.
    m_GotoMenu = false;
    // The procedure is reused for every stay. A flag left set would keep the cover from opening
    // next time, and leftover seconds would cut its wait short.
    m_ChangeStart = false;
    m_ChangeStartSeconds = 0.0f;
    // 4. The game mode sets the level up.
    const auto mode = static_cast<GameMode>(procedureOwner.GetData("GameMode").GetByte(1));
    auto game = m_Games.find(mode);
    m_CurrentGame = game == m_Games.end() ? nullptr : game->second.get();
    // An unknown mode does not stop the entry: the theme and the forms still follow, and later
    // uses of the pointer test it for null.
    if (m_CurrentGame == nullptr) {
        spdlog::error("No game mode {} is registered", static_cast<int>(mode));
    } else {
        m_CurrentGame->Initialize();
    }
    // 5. The sky.
    GameEntry::Theme()->SetGamingCameraClearFlags();
    // Each level's look: the theme of its row of the level table, applied as the level is entered.
    GameEntry::Theme()->SetTheme();
    // 6. The menu and the top bar over the level.
    UIExtension::OpenUIForm(UIFormId::MenuMainForm, framework::UserData::Ref(this));
    UIExtension::OpenUIForm(UIFormId::ConstantForm, framework::UserData::Ref(this));
}

void ProcedureMain::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_CurrentGame != nullptr) {
        m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
    }
    // During play, Escape (the phone's back key) or losing the window's focus pauses the level.
    auto* settle = GameEntry::Settle();
    // The last test keeps a repeated pause request from stacking a second exit form on an open
    // one. Requests are also ignored once the return to the menu has begun, or while the level is
    // being settled.
    if (!m_GotoMenu && settle->IsGaming() && !settle->IsSettling() && GameEntry::Input()->PauseRequested() &&
        !UIExtension::HasUIForm(UIFormId::GameExitForm)) {
        UIExtension::OpenUIForm(UIFormId::GameExitForm, framework::UserData::Ref(this));
    }
    if (!m_GotoMenu) {
        return;
    }
    // Counting starts with the update that opens the cover: at 0.05 seconds per update, the count
    // is already 0.05 when the form is requested.
    m_ChangeStartSeconds += elapseSeconds;
    // The flag limits this to one request, as the block runs on every update until the wait is
    // over.
    if (!m_ChangeStart) {
        m_ChangeStart = true;
        UIExtension::OpenUIForm(UIFormId::SceneChangeForm);
    }
    if (m_ChangeStartSeconds >= Constant::Time::SceneOutSeconds) {
        m_GotoMenu = false;
        // Set before the state changes, because the change of scene reads this variable on entry
        // to find out what to load.
        procedureOwner.SetData("NextSceneId",
                               framework::Variable::Int32(GameEntry::Config()->GetInt("Scene.Menu")));
        ChangeState<ProcedureChangeScene>(procedureOwner);
    }
}

void ProcedureMain::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    if (m_CurrentGame != nullptr) {
        // Shut down first, while the event component can still take its handlers back. Only the
        // pointer is dropped; the mode stays in the map for the next stay.
        m_CurrentGame->Shutdown();
        m_CurrentGame = nullptr;
    }
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    if (auto* events = GameEntry::Event()) {
        events->Unsubscribe(framework::OpenUIFormSuccessEventArgs::EventId(), m_OpenSuccessSubscription);
        events->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
    }
    m_OpenSuccessSubscription = 0;
    m_GameStartSubscription = 0;
    // The handle yields null when no form was recorded or the form is already gone, so a form
    // closed earlier is not closed twice.
    if (GameMainForm* form = m_GameMainForm.Get()) {
        form->Close(isShutdown);
    }
    m_GameMainForm.Reset();
}

void ProcedureMain::OnOpenUIFormSuccess(const void*, const framework::GameEventArgs& args) {
    const auto& opened = static_cast<const framework::OpenUIFormSuccessEventArgs&>(args);
    // Forms opened by others are skipped; the scene-change cover, for one, is requested without
    // this procedure as user data.
    if (opened.UserData.Get() != static_cast<engine::Object*>(this)) {
        return;
    }
    // The menu, the top bar and the exit form also carry this procedure as user data, so the cast
    // picks out the one form that OnLeave has to close.
    if (auto* form = dynamic_cast<GameMainForm*>(opened.UIForm())) {
        m_GameMainForm = form;
    }
}

void ProcedureMain::OnGameStart(const void*, const framework::GameEventArgs&) {}

}  // namespace tervane
