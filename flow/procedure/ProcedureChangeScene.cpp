/*
 * Carries the game from one scene to the next. Entering subscribes to the loader's events, clears
 * what the old scene left, and asks for the new scene with this procedure as user data. The load
 * handlers use that user data to pick out their own answer, and success does no more than set a
 * flag. The update polls the flag and changes to the menu or the main procedure, and leaving
 * removes the subscriptions.
 */
#include "flow/procedure/ProcedureChangeScene.h"

#include "entity/AssetUtility.h"
#include "flow/Constant.h"
#include "flow/DRScene.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureMenu.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/SceneComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SoundComponent.h"
#include "framework/component/UIComponent.h"
#include "player/CinemachineComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void ProcedureChangeScene::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: change scene");
    // 1. Listen for the scene loader.
    m_IsChangeSceneComplete = false;
    auto* events = GameEntry::Event();
    // Subscribed before the load is requested, so that its answer can not arrive unheard. The ids
    // are kept with their events for OnLeave; progress and dependency events are received and
    // ignored.
    m_Subscriptions = {
        {framework::LoadSceneSuccessEventArgs::EventId(),
         events->Subscribe(
             framework::LoadSceneSuccessEventArgs::EventId(),
             [this](const void*, const framework::GameEventArgs& args) { OnLoadSceneSuccess(args); })},
        {framework::LoadSceneFailureEventArgs::EventId(),
         events->Subscribe(
             framework::LoadSceneFailureEventArgs::EventId(),
             [this](const void*, const framework::GameEventArgs& args) { OnLoadSceneFailure(args); })},
        {framework::LoadSceneUpdateEventArgs::EventId(),
         events->Subscribe(framework::LoadSceneUpdateEventArgs::EventId(), [](const void*, const auto&) {})},
        {framework::LoadSceneDependencyAssetEventArgs::EventId(),
         events->Subscribe(framework::LoadSceneDependencyAssetEventArgs::EventId(),
                           [](const void*, const auto&) {})},
    };
    // 2. Sounds.
    GameEntry::Sound()->StopAllLoadingSounds();
    // Both calls are needed: sounds still loading are not yet among the loaded ones and could
    // start in the new scene.
    GameEntry::Sound()->StopAllLoadedSounds();
    // 3. Entities.
    GameEntry::Entity()->HideAllLoadingEntities();
    // Entities are split in the same way, so one requested just before the change does not appear
    // after it.
    GameEntry::Entity()->HideAllLoadedEntities();
    // 4. The forms of the "Default" group; other groups (the scene-change cover) stay open.
    if (GameEntry::UI()->HasUIGroup("Default")) {
        GameEntry::UI()->CloseAllLoadedUIForms("Default");
    }
    // 5. The camera mask.
    GameEntry::Cinemachine()->ResetCameraCullingMask();
    // 6. Scenes.
    for (const std::string& scene : GameEntry::Scene()->GetLoadedSceneAssetNames()) {
        GameEntry::Scene()->UnloadScene(scene);
    }
    // 7. Game speed.
    GameEntry::Base()->ResetNormalGameSpeed();
    // 8. Where to.
    const int sceneId = procedureOwner.GetData("NextSceneId").GetInt(0);
    // Decided before the load starts, since the update acts on it as soon as the flag is set.
    // Scene 1 leads to the menu, and another id, such as 2, to the main procedure.
    m_ChangeToMenu = sceneId == MenuSceneId;
    // 9. Load it.
    const auto* scenes = GameEntry::DataTable()->GetDataTable<DRScene>();
    const DRScene* row = scenes ? scenes->GetDataRow(sceneId) : nullptr;
    if (row == nullptr) {
        spdlog::error("Can not change scene: the scene table has no row {}", sceneId);
        // The completion flag is still false, so the update goes on returning early; the old
        // scenes are already unloaded by now.
        return;
    }
    GameEntry::Scene()->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()),
                                  Constant::AssetPriority::SceneAsset, framework::UserData::Ref(this));
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds,
                                    float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // The state changes here and not in the load handler, because changing it needs the procedure
    // owner, which the handler is not given.
    if (!m_IsChangeSceneComplete) {
        return;
    }
    if (m_ChangeToMenu) {
        ChangeState<ProcedureMenu>(procedureOwner);
    } else {
        ChangeState<ProcedureMain>(procedureOwner);
    }
}

void ProcedureChangeScene::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    // The event component may already be gone when the game shuts down; the list is cleared either
    // way, so no old ids remain for the next entry.
    if (auto* events = GameEntry::Event()) {
        for (const auto& [eventId, subscription] : m_Subscriptions) {
            events->Unsubscribe(eventId, subscription);
        }
    }
    m_Subscriptions.clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const framework::GameEventArgs& args) {
    const auto& loaded = static_cast<const framework::LoadSceneSuccessEventArgs&>(args);
    // Scene events reach every subscriber, so a load requested by someone else must not end this
    // wait. The user data refers to an engine object, hence the comparison through that base of
    // the procedure.
    if (loaded.UserData.Get() != static_cast<engine::Object*>(this)) {
        return;
    }
    spdlog::info("Scene '{}' loaded", loaded.AssetName);
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(const framework::GameEventArgs& args) {
    const auto& failed = static_cast<const framework::LoadSceneFailureEventArgs&>(args);
    if (failed.UserData.Get() != static_cast<engine::Object*>(this)) {
        return;
    }
    // The change of scene waits for ever; the message says why.
    spdlog::error("Can not change scene: '{}': {}", failed.AssetName, failed.ErrorMessage);
}

}  // namespace tervane
