#pragma once

#include "engine/core/Object.h"
#include "flow/GameMode.h"
#include "framework/event/EventManager.h"

#include <array>

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// A game mode: one instance per mode, reused for every level; `Initialize` and `Shutdown`
/// bracket each stay in the main procedure.
class GameBase : public engine::Object {
public:
    ~GameBase() override = default;

    virtual tervane::GameMode GameMode() const = 0;
    /// Registers the mode at "Game.Mode" and subscribes its handlers.
    virtual void Initialize();
    /// Unsubscribes its handlers.
    virtual void Shutdown();
    virtual void OnShowEntitySuccess(const void* sender, const framework::GameEventArgs& args);
    virtual void OnShowEntityFailure(const void* sender, const framework::GameEventArgs& args);
    virtual void OnOpenUIFormSuccess(const void* sender, const framework::GameEventArgs& args);
    virtual void OnOpenUIFormFailure(const void* sender, const framework::GameEventArgs& args);
    virtual void OnGameStart(const void* sender, const framework::GameEventArgs& args);
    virtual void Update(float elapseSeconds, float realElapseSeconds);

private:
    void SetGameModeNode();
    void SubscribeEventArgs();
    void UnsubscribeEventArgs();

    std::array<std::pair<int, framework::SubscriptionId>, 5> m_Subscriptions{};
};

}  // namespace tervane
