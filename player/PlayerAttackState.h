#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// The attack: slowed steering for a while, then idle; a dash request cuts it short.
class PlayerAttackState final : public PlayerBaseState {
public:
    /// Default length of an attack, game seconds (it ends strictly after).
    static constexpr float DefaultMaxSeconds = 0.7f;

    explicit PlayerAttackState(float maxSeconds) : maxSeconds(maxSeconds) {}

protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;
    void OnLeave(framework::IFsm<Player>& fsm, bool isShutdown) override;

private:
    float maxSeconds;
    float curSeconds = 0.0f;
};

}  // namespace tervane
