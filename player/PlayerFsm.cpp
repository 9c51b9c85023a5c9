/*
 * Builds the rider's state machine through the manager and hands it back for destruction. The
 * machine is reached by a raw pointer for callers and by a handle that tells whether it still
 * exists, so both must be set and cleared together.
 */
#include "player/PlayerFsm.h"

#include "framework/fsm/FsmManager.h"
#include "player/Player.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerDashState.h"
#include "player/PlayerDeathState.h"
#include "player/PlayerIdleState.h"
#include "player/PlayerNullState.h"
#include "player/PlayerRunState.h"
#include "player/PlayerSuccessState.h"

#include <spdlog/spdlog.h>

namespace tervane {

void PlayerFsm::Create(framework::FsmManager* manager, Player* owner, int ownerId) {
    if (manager == nullptr) {
        spdlog::error("PlayerFsm: no state-machine manager; the rider has no states");
        return;
    }
    // The id keeps names apart: owner 7 gets "PlayerFsm7".
    std::string name("PlayerFsm");
    name.append(std::to_string(ownerId));
    fsm = manager->CreateFsm<Player>(std::move(name), owner, CreateAndGetFsmGroup());
    // On a fresh holder this leaves the manager null too, so a later `Destroy` has nothing to do.
    if (fsm == nullptr) {
        return;
    }
    m_Manager = manager;
    m_Machine = fsm;
    fsm->Start<PlayerNullState>();
}

framework::Fsm<Player>::StateList PlayerFsm::CreateAndGetFsmGroup() {
    framework::Fsm<Player>::StateList states;
    states.push_back(std::make_unique<PlayerNullState>());
    states.push_back(std::make_unique<PlayerIdleState>());
    states.push_back(std::make_unique<PlayerSuccessState>());
    states.push_back(std::make_unique<PlayerDeathState>());
    states.push_back(std::make_unique<PlayerRunState>());
    states.push_back(std::make_unique<PlayerDashState>());
    states.push_back(std::make_unique<PlayerAttackState>(PlayerAttackState::DefaultMaxSeconds));
    return states;
}

void PlayerFsm::Destroy() {
    // Tests the handle, not `fsm`, because the raw pointer keeps its old value when the manager
    // deletes the machine first.
    if (m_Manager != nullptr && m_Machine.Get() != nullptr) {
        m_Manager->DestroyFsm(fsm);
    }
    fsm = nullptr;
    m_Manager = nullptr;
    m_Machine = nullptr;
}

}  // namespace tervane
