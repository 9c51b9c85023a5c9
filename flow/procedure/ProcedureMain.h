#pragma once

#include "flow/GameMode.h"
#include "flow/procedure/ProcedureBase.h"
#include "framework/event/EventManager.h"

#include <map>
#include <memory>

namespace framework {
class GameEventArgs;
}

namespace tervane {

class GameBase;
class GameMainForm;

/// Runs while the main scene is loaded: sets the level up through the game mode, opens the menu and
/// the top bar over it, forwards each frame to the game mode, and on `GotoMenu` covers the screen
/// and 0.5 s of game time later goes back to the change of scene.
class ProcedureMain final : public ProcedureBase {
public:
    ProcedureMain();
    ~ProcedureMain() override;

    bool UseNativeDialog() const override { return false; }
    /// Asks for the return to the menu; a second call during the wait changes nothing.
    void GotoMenu() { m_GotoMenu = true; }
    GameBase* CurrentGame() const { return m_CurrentGame; }

protected:
    void OnInit(ProcedureOwner& procedureOwner) override;
    void OnDestroy(ProcedureOwner& procedureOwner) override;
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const void* sender, const framework::GameEventArgs& args);
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);

    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
    bool m_GotoMenu = false;
    engine::Handle<GameMainForm> m_GameMainForm;
    bool m_ChangeStart = false;
    float m_ChangeStartSeconds = 0.0f;
    framework::SubscriptionId m_OpenSuccessSubscription = 0;
    framework::SubscriptionId m_GameStartSubscription = 0;
};

}  // namespace tervane
