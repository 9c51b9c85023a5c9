/*
 * Gives a game mode its connection to the rest of the game for one stay. Initialize publishes the
 * mode in the data node tree and subscribes five handlers; Shutdown removes them again. The
 * handlers and Update do nothing here, so a derived mode overrides just those it needs. Each
 * Initialize needs a Shutdown before the next one, because the subscription ids would otherwise be
 * overwritten and could no longer be removed.
 */
#include "flow/game/GameBase.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "framework/component/EntityEvents.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIEvents.h"

namespace tervane {

void GameBase::Initialize() {
    SetGameModeNode();
    SubscribeEventArgs();
}

void GameBase::Shutdown() {
    UnsubscribeEventArgs();
}

void GameBase::OnShowEntitySuccess(const void*, const framework::GameEventArgs&) {}
void GameBase::OnShowEntityFailure(const void*, const framework::GameEventArgs&) {}
void GameBase::OnOpenUIFormSuccess(const void*, const framework::GameEventArgs&) {}
void GameBase::OnOpenUIFormFailure(const void*, const framework::GameEventArgs&) {}
void GameBase::OnGameStart(const void*, const framework::GameEventArgs&) {}
void GameBase::Update(float, float) {}

void GameBase::SetGameModeNode() {
    GameEntry::DataNode()->SetData(Constant::DataNode::GameMode, framework::Variable::Object(this));
}

void GameBase::SubscribeEventArgs() {
    auto* events = GameEntry::Event();
    // Calling through a pointer to a virtual member still reaches the derived mode's override. The
    // lambda holds a plain `this`, so the mode must unsubscribe before it is destroyed.
    auto bind = [this](void (GameBase::*handler)(const void*, const framework::GameEventArgs&)) {
        return [this, handler](const void* sender, const framework::GameEventArgs& args) {
            (this->*handler)(sender, args);
        };
    };
    const std::array<std::pair<int, void (GameBase::*)(const void*, const framework::GameEventArgs&)>, 5>
        handlers = {{
            {framework::ShowEntitySuccessEventArgs::EventId(), &GameBase::OnShowEntitySuccess},
            {framework::ShowEntityFailureEventArgs::EventId(), &GameBase::OnShowEntityFailure},
            {framework::OpenUIFormSuccessEventArgs::EventId(), &GameBase::OnOpenUIFormSuccess},
            {framework::OpenUIFormFailureEventArgs::EventId(), &GameBase::OnOpenUIFormFailure},
            {GameStartEventArgs::EventId(), &GameBase::OnGameStart},
        }};
    for (size_t i = 0; i < handlers.size(); ++i) {
        // The event id is kept beside the subscription because Unsubscribe needs both.
        m_Subscriptions[i] = {handlers[i].first,
                              events->Subscribe(handlers[i].first, bind(handlers[i].second))};
    }
}

void GameBase::UnsubscribeEventArgs() {
    auto* events = GameEntry::Event();
    for (auto& [eventId, subscription] : m_Subscriptions) {
        // Zero marks an empty slot, so a second Shutdown, or one without Initialize, removes
        // nothing.
        if (subscription != 0 && events != nullptr) {
            events->Unsubscribe(eventId, subscription);
        }
        subscription = 0;
    }
}

}  // namespace tervane
