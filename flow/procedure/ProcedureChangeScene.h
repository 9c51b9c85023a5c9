#pragma once

#include "flow/procedure/ProcedureBase.h"
#include "framework/event/EventManager.h"

#include <utility>
#include <vector>

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// Clears the world (sounds, entities, the "Default" forms, the camera mask, scenes, the game
/// speed) and loads the scene named by the procedure variable "NextSceneId"; then goes on to the
/// menu (scene 1) or the main procedure. A missing scene row or a failed load keeps the game here.
class ProcedureChangeScene final : public ProcedureBase {
public:
    static constexpr int MenuSceneId = 1;

    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void OnLoadSceneSuccess(const framework::GameEventArgs& args);
    void OnLoadSceneFailure(const framework::GameEventArgs& args);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    std::vector<std::pair<int, framework::SubscriptionId>> m_Subscriptions;
};

}  // namespace tervane
