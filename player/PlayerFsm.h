#pragma once

#include "framework/fsm/Fsm.h"

#include <memory>
#include <string>

namespace framework {
class FsmManager;
}

namespace tervane {

class Player;

/// Holder of the rider's state machine ("PlayerFsm<id>"), kept by the manager while the player is
/// shown. Owned by the player's record.
class PlayerFsm {
public:
    /// Creates the machine with the seven states and starts it in the null state; nothing (logged)
    /// without a manager or when the name is taken.
    void Create(framework::FsmManager* manager, Player* owner, int ownerId);
    /// The seven states, in registration order: null, idle, success, death, run, dash, attack.
    static framework::Fsm<Player>::StateList CreateAndGetFsmGroup();
    /// Destroys the machine (running the current state's leave action); a second call does nothing.
    void Destroy();

    /// The machine, or null before `Create` and after `Destroy`.
    framework::IFsm<Player>* GetFsm() const { return fsm; }

private:
    framework::FsmManager* m_Manager = nullptr;
    framework::IFsm<Player>* fsm = nullptr;
    // Reads null once the manager has deleted the machine (at shutdown, before the player's hide).
    engine::Handle<framework::FsmBase> m_Machine;
};

}  // namespace tervane
