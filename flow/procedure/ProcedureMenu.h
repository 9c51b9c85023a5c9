#pragma once

#include "flow/procedure/ProcedureBase.h"
#include "framework/event/EventManager.h"

namespace tervane {

/// Prepares the next level (resets the per-level components), covers the screen, and 0.5 s later
/// changes scene to the main scene. The visible menu is opened over the level by the main procedure.
class ProcedureMenu final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }
    /// Allows the move on to the level (already allowed at the end of entry).
    void StartGame() { m_StartGame = true; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void Init();
    void PreloadSpriteAtlas();

    bool m_StartGame = false;
    bool m_ChangeStart = false;
    float m_ChangeStartSeconds = 0.0f;
    framework::SubscriptionId m_OpenSuccessSubscription = 0;
};

}  // namespace tervane
