#pragma once

#include "player/DashState.h"

namespace tervane {

class DashSkill;
class Player;

/// Tracks holding and releasing the joystick and requests one dash per release; starts and ends
/// the dash motion. Owned by the player's record.
class PlayerCombat {
public:
    /// Game seconds after a release during which the tracker stays freed.
    static constexpr float FreedSeconds = 0.7f;

    /// Stores the player; state `None`, free time 100 s.
    void Init(Player* player);
    /// Once per frame, first in the player's update, with the frame's game seconds.
    void OnUpdate(float elapsedSeconds);
    /// Snaps the rider to the steering heading and enables its dash motion.
    void Dash();
    /// Sets the rider's rotation to the steering heading at once.
    void SetDashPlayerDirection();
    /// Stops the dash motion.
    void DashEnd();

    DashState GetDashCurrentState() const { return dashCurrentState; }
    /// Stores the state; the change into `Freed` requests a dash.
    void SetDashCurrentState(DashState state);
    float FreedTime() const { return freedTime; }

private:
    DashSkill* GetOrAddDashSkill();

    Player* player = nullptr;
    DashState dashCurrentState = DashState::None;
    float freedTime = 100.0f;
};

}  // namespace tervane
