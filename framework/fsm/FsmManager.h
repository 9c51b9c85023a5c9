#pragma once

#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmBase.h"
#include "framework/fsm/IFsm.h"

#include <spdlog/spdlog.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

/// Owns the game's state machines, each under a unique name, and updates the running ones once
/// per frame in creation order. Machines may be created and destroyed at any time, including from
/// inside a state's callback: a machine made during Update is first updated in the next frame, one
/// destroyed during Update is not updated again, and the deletion of a machine whose callback is on
/// the stack is put off until it has returned.
class FsmManager {
public:
    FsmManager() = default;
    /// Shuts down every remaining machine (see Shutdown).
    ~FsmManager();
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;

    /// Makes a machine (see Fsm::Create) and keeps it under the name. Null (logged) if the name is
    /// taken or the machine cannot be made. ByOwner machines are skipped by Update; their creator
    /// calls their Update. The pointer stays valid until the machine is destroyed.
    template <class TOwner>
    IFsm<TOwner>* CreateFsm(std::string name, TOwner* owner, typename Fsm<TOwner>::StateList states,
                            FsmUpdate updateMode = FsmUpdate::ByManager) {
        if (HasFsm(name)) {
            spdlog::error("FsmManager: a machine named \"{}\" already exists; not created", name);
            return nullptr;
        }
        std::unique_ptr<Fsm<TOwner>> fsm = Fsm<TOwner>::Create(std::move(name), owner, std::move(states));
        if (!fsm) {
            return nullptr;
        }
        IFsm<TOwner>* result = fsm.get();
        Adopt(std::move(fsm), updateMode);
        return result;
    }

    /// The machine with that name, or null.
    FsmBase* GetFsm(std::string_view name) const;
    /// The machine with that name if its owner type is TOwner, or null.
    template <class TOwner>
    IFsm<TOwner>* GetFsm(std::string_view name) const {
        return dynamic_cast<IFsm<TOwner>*>(GetFsm(name));
    }
    bool HasFsm(std::string_view name) const { return GetFsm(name) != nullptr; }
    /// Number of live machines.
    std::size_t Count() const { return m_Fsms.size(); }

    /// Shuts the machine down (current state's OnLeave(true), then every state's OnDestroy) and
    /// deletes it, later if it is busy. False (logged) if no such machine is kept here.
    bool DestroyFsm(std::string_view name);
    bool DestroyFsm(FsmBase* fsm);

    /// Updates every running ByManager machine once, in creation order.
    void Update(float elapsedSeconds, float realElapsedSeconds);

    /// Destroys every machine, in creation order.
    void Shutdown();

private:
    void Adopt(std::unique_ptr<FsmBase> fsm, FsmUpdate updateMode);
    void DeleteFinished();

    std::vector<std::unique_ptr<FsmBase>> m_Fsms;
    // Shut down but not yet deleted, because a callback of theirs or an Update was running.
    std::vector<std::unique_ptr<FsmBase>> m_Finished;
    std::vector<FsmBase*> m_Updating;
    bool m_InUpdate = false;
};

}  // namespace framework
