/*
 * Starts resource initialisation on entry; its callback sets a flag, and the first update to find
 * the flag set changes to the preload.
 */
#include "flow/procedure/ProcedureInitResources.h"

#include "flow/GameEntry.h"
#include "flow/procedure/ProcedurePreload.h"
#include "framework/component/ServiceComponents.h"

#include <spdlog/spdlog.h>

namespace tervane {

void ProcedureInitResources::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: init resources");
    // Cleared before the request: cleared afterwards, it would erase a completion reported during
    // the call itself, and the update would wait for ever.
    m_InitResourcesComplete = false;
    GameEntry::Resource()->InitResources([this] { m_InitResourcesComplete = true; });
}

void ProcedureInitResources::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_InitResourcesComplete) {
        return;
    }
    ChangeState<ProcedurePreload>(procedureOwner);
}

}  // namespace tervane
