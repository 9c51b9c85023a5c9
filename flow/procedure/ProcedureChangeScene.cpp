#include "flow/procedure/ProcedureChangeScene.h"

#include "flow/DRScene.h"
#include "flow/GameEntry.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/SoundComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void ProcedureChangeScene::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: change scene");
    m_IsChangeSceneComplete = false;
    GameEntry::Sound()->StopAllLoadingSounds();
    GameEntry::Sound()->StopAllLoadedSounds();
    // TODO(level flow): hide every entity, close the "Default" forms, reset the camera mask and
    // unload the scenes here once the entity manager, UI manager and scene loader are in.
    GameEntry::Base()->ResetNormalGameSpeed();

    const int sceneId = procedureOwner.GetData("NextSceneId").GetInt(0);
    m_ChangeToMenu = sceneId == MenuSceneId;
    const auto* scenes = GameEntry::DataTable()->GetDataTable<DRScene>();
    const DRScene* row = scenes ? scenes->GetDataRow(sceneId) : nullptr;
    if (row == nullptr) {
        spdlog::error("Can not change scene: the scene table has no row {}", sceneId);
        return;
    }
    // TODO(level flow): load the row's scene asset through the scene loader.
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_IsChangeSceneComplete) {
        return;
    }
}

}  // namespace tervane
