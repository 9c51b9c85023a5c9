/*
 * Runs the dash hint as a small state machine fed by the game-start event and the frame update.
 * OnGameStart opens the hint and starts watching; Update waits for the dash, marks the tutorial
 * done and then closes the form. Closing is a separate pending state because the dash and the
 * form's arrival can come in either order.
 */
#include "ui/TutorialComponent.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "flow/LevelComponent.h"
#include "framework/component/ServiceComponents.h"
#include "player/ActorState.h"
#include "player/Player.h"
#include "ui/UGuiForm.h"
#include "ui/UIExtension.h"

#include <spdlog/spdlog.h>

namespace tervane {

void TutorialComponent::Start() {
    // Without a first start there is no subscription, so m_Watching stays false and Update has
    // nothing to do.
    if (!m_FirstStart) {
        return;
    }
    m_GameStartSubscription = GameEntry::Event()->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
}

void TutorialComponent::OnDestroy() {
    if (m_GameStartSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
    }
}

void TutorialComponent::OnGameStart(const void*, const framework::GameEventArgs&) {
    // Until the dash is made, restarting level 1 opens the hint again; after it, m_Done stops
    // that.
    if (IsDone() || GameEntry::Level()->ShowPlayerLevel() != 1) {
        return;
    }
    m_Watching = true;
    UIExtension::OpenUIForm(UIFormId::TutorialsForm);
}

void TutorialComponent::Update() {
    if (m_Watching) {
        // The player is looked up afresh on each watched frame, so no pointer is kept between
        // frames, and a frame without a player or its data just waits.
        const Player* player =
            GameEntry::DataNode()->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>();
        if (player != nullptr && player->GetPlayerData() != nullptr &&
            player->IsCurrentFsmState(ActorState::Dash)) {
            spdlog::info("Tutorial: the first dash; the hint goes");
            m_Watching = false;
            m_Done = true;
            m_ClosePending = true;
        }
    }
    // The hint may still be loading when the rider dashes; it goes as soon as it is there.
    if (m_ClosePending) {
        if (UGuiForm* hint = UIExtension::GetUIForm(UIFormId::TutorialsForm)) {
            // Cleared before closing, so the fade-out is requested once and not restarted on each
            // following frame.
            m_ClosePending = false;
            hint->Close();
        }
    }
}

}  // namespace tervane
