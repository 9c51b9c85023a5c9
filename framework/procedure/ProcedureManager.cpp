/*
 * Forwards the game's procedure calls to a state machine that the FsmManager keeps. Initialize
 * creates the machine, StartProcedure enters the first procedure and Update then drives it. The
 * forwarding methods first ask Machine for it, so without a live machine they do nothing or return
 * an empty result; starting a procedure or setting data then also logs an error.
 */
#include "framework/procedure/ProcedureManager.h"

#include "framework/fsm/FsmManager.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

namespace framework {

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

bool ProcedureManager::Initialize(FsmManager& fsmManager,
                                  std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    // Tests for a live machine, so Initialize can be called again after Shutdown or after the
    // machine was destroyed elsewhere.
    if (Machine()) {
        spdlog::error("ProcedureManager: already initialised");
        return false;
    }
    ProcedureOwner* fsm = fsmManager.CreateFsm<ProcedureManager>(std::string(FsmName), this,
                                                                 std::move(procedures), FsmUpdate::ByOwner);
    if (!fsm) {
        spdlog::error("ProcedureManager: the procedure machine could not be created");
        return false;
    }
    // Set only once the machine exists, so a failed Initialize leaves this manager uninitialised.
    m_FsmManager = &fsmManager;
    m_Fsm = engine::Handle<ProcedureOwner>(fsm);
    return true;
}

bool ProcedureManager::IsInitialized() const {
    return Machine() != nullptr;
}

// A machine can still be reachable through the handle while already marked destroyed; both cases
// count as having none.
ProcedureOwner* ProcedureManager::Machine() const {
    ProcedureOwner* fsm = m_Fsm.Get();
    return fsm && !fsm->IsDestroyed() ? fsm : nullptr;
}

bool ProcedureManager::StartProcedure(std::type_index type) {
    ProcedureOwner* fsm = Machine();
    if (!fsm) {
        spdlog::error("ProcedureManager: start of {} before Initialize ignored", type.name());
        return false;
    }
    return fsm->Start(type);
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    ProcedureOwner* fsm = Machine();
    return fsm ? fsm->GetCurrentState() : nullptr;
}

float ProcedureManager::CurrentProcedureTime() const {
    ProcedureOwner* fsm = Machine();
    return fsm ? fsm->CurrentStateTime() : 0.0f;
}

void ProcedureManager::SetData(std::string_view name, Variable data) {
    ProcedureOwner* fsm = Machine();
    if (!fsm) {
        spdlog::error("ProcedureManager: procedure variable \"{}\" set before Initialize ignored", name);
        return;
    }
    fsm->SetData(name, std::move(data));
}

Variable ProcedureManager::GetData(std::string_view name) const {
    ProcedureOwner* fsm = Machine();
    return fsm ? fsm->GetData(name) : Variable();
}

bool ProcedureManager::HasData(std::string_view name) const {
    ProcedureOwner* fsm = Machine();
    return fsm && fsm->HasData(name);
}

bool ProcedureManager::RemoveData(std::string_view name) {
    ProcedureOwner* fsm = Machine();
    return fsm && fsm->RemoveData(name);
}

void ProcedureManager::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (ProcedureOwner* fsm = Machine()) {
        fsm->Update(elapsedSeconds, realElapsedSeconds);
    }
}

void ProcedureManager::Shutdown() {
    ProcedureOwner* fsm = Machine();
    // The machine is fetched before the handle is reset, and the handle is reset before the
    // destruction. Procedures that call this manager from OnLeave or OnDestroy therefore find no
    // machine, and a nested Shutdown does not destroy it twice.
    m_Fsm.Reset();
    // If the FsmManager went first, Machine gave null and the stored pointer is not followed.
    if (fsm && m_FsmManager) {
        m_FsmManager->DestroyFsm(fsm);
    }
    m_FsmManager = nullptr;
}

}  // namespace framework
