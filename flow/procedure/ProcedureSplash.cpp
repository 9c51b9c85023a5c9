/*
 * Picks the next procedure on the first update after entry: ProcedurePreload directly in editor
 * resource mode, otherwise ProcedureInitResources.
 */
#include "flow/procedure/ProcedureSplash.h"

#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureInitResources.h"
#include "flow/procedure/ProcedurePreload.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/ServiceComponents.h"

#include <spdlog/spdlog.h>

namespace tervane {

void ProcedureSplash::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: splash");
}

void ProcedureSplash::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (GameEntry::Base()->EditorResourceMode()) {
        ChangeState<ProcedurePreload>(procedureOwner);
        // Returning here keeps a single update from asking for two state changes.
        return;
    }
    // A mode other than Package changes only the log: control falls through to the same
    // ProcedureInitResources as in package mode.
    if (GameEntry::Resource()->GetResourceMode() != framework::ResourceMode::Package) {
        // The updatable chain needs a download server this game does not have.
        spdlog::warn("Resource mode {} is not supported; using the package's resources",
                     static_cast<int>(GameEntry::Resource()->GetResourceMode()));
    }
    ChangeState<ProcedureInitResources>(procedureOwner);
}

}  // namespace tervane
