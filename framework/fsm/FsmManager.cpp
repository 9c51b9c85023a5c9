#include "framework/fsm/FsmManager.h"

#include <algorithm>

namespace framework {

FsmManager::~FsmManager() {
    Shutdown();
    // Machines made during that shutdown go now; their own destructors shut them down.
    m_Fsms.clear();
    m_Finished.clear();
}

void FsmManager::Adopt(std::unique_ptr<FsmBase> fsm, FsmUpdate updateMode) {
    fsm->m_UpdateMode = updateMode;
    m_Fsms.push_back(std::move(fsm));
}

FsmBase* FsmManager::GetFsm(std::string_view name) const {
    for (const auto& fsm : m_Fsms) {
        if (fsm->Name() == name) {
            return fsm.get();
        }
    }
    return nullptr;
}

bool FsmManager::DestroyFsm(std::string_view name) {
    FsmBase* fsm = GetFsm(name);
    if (!fsm) {
        spdlog::warn("FsmManager: no machine named \"{}\" to destroy", name);
        return false;
    }
    return DestroyFsm(fsm);
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    auto it = std::find_if(m_Fsms.begin(), m_Fsms.end(),
                           [&](const std::unique_ptr<FsmBase>& kept) { return kept.get() == fsm; });
    if (it == m_Fsms.end()) {
        spdlog::warn("FsmManager: destroy of a machine that is not kept here ignored");
        return false;
    }
    // Out of the list before its callbacks run, so that they cannot reach it through the manager.
    std::unique_ptr<FsmBase> owned = std::move(*it);
    m_Fsms.erase(it);
    owned->Shutdown();
    if (m_InUpdate || owned->IsBusy()) {
        m_Finished.push_back(std::move(owned));
    }
    return true;
}

void FsmManager::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (m_InUpdate) {
        spdlog::error("FsmManager: Update called from inside a state update; ignored");
        return;
    }
    m_InUpdate = true;
    // A snapshot: machines made during this update wait for the next frame. Nothing is deleted
    // while m_InUpdate is set, so the pointers stay valid.
    m_Updating.clear();
    for (const auto& fsm : m_Fsms) {
        if (fsm->UpdateMode() == FsmUpdate::ByManager) {
            m_Updating.push_back(fsm.get());
        }
    }
    for (FsmBase* fsm : m_Updating) {
        if (!fsm->IsDestroyed()) {
            fsm->Update(elapsedSeconds, realElapsedSeconds);
        }
    }
    m_Updating.clear();
    m_InUpdate = false;
    DeleteFinished();
}

void FsmManager::DeleteFinished() {
    std::erase_if(m_Finished, [](const std::unique_ptr<FsmBase>& fsm) { return !fsm->IsBusy(); });
}

void FsmManager::Shutdown() {
    // Destroying one machine may destroy others, so each is looked up again before its turn;
    // machines made by the callbacks of this shutdown are left for the next one.
    std::vector<FsmBase*> present;
    for (const auto& fsm : m_Fsms) {
        present.push_back(fsm.get());
    }
    for (FsmBase* fsm : present) {
        auto kept =
            std::find_if(m_Fsms.begin(), m_Fsms.end(),
                         [&](const std::unique_ptr<FsmBase>& candidate) { return candidate.get() == fsm; });
        if (kept != m_Fsms.end()) {
            DestroyFsm(fsm);
        }
    }
    if (!m_InUpdate) {
        DeleteFinished();
    }
}

}  // namespace framework
