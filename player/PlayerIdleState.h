#pragma once

#include "player/PlayerBaseState.h"

namespace tervane {

/// Standing: throws carried enemies off after a short pause; runs or dashes on request.
class PlayerIdleState final : public PlayerBaseState {
public:
    /// Game seconds of standing after which carried enemies are thrown off (strictly after).
    static constexpr float ThrowOffSeconds = 0.1f;

protected:
    void OnEnter(framework::IFsm<Player>& fsm) override;
    void OnUpdate(framework::IFsm<Player>& fsm, float elapsedSeconds, float realElapsedSeconds) override;

private:
    float curSeconds = 0.0f;
};

}  // namespace tervane
