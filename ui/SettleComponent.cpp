/*
 * Turns the end of a level into a delayed success or failure screen, driven by three flags. The
 * game-start event raises isGaming, SetIsSuccess records a win, and PlaySettle picks the routine
 * from that record. Init clears all three flags, so it has to run before the next level can be
 * settled.
 */
#include "ui/SettleComponent.h"

#include "engine/core/Engine.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "ui/UIExtension.h"

namespace tervane {

void SettleComponent::Init() {
    isGaming = false;
    isSettling = false;
    isSuccess = false;
}

void SettleComponent::PlaySettle() {
    if (isSettling) {
        return;
    }
    // Set before the routine starts, so further calls during the delay are ignored. The outcome is
    // read just below, which means SetIsSuccess has to come before PlaySettle; a later call does
    // not change the screen already on its way.
    isSettling = true;
    auto& sequences = engine::Engine::Current()->Sequences();
    if (isSuccess) {
        sequences.Start(this, "SuccessIE", SuccessIE());
    } else {
        sequences.Start(this, "FailedIE", FailedIE());
    }
}

// Takes the failure path whatever isSuccess says, and leaves isSettling as it was.
void SettleComponent::PlaySettleForceFailed() {
    engine::Engine::Current()->Sequences().Start(this, "FailedIE", FailedIE());
}

void SettleComponent::Restart() {
    if (auto* main = GameEntry::Procedure()->GetProcedure<ProcedureMain>()) {
        main->GotoMenu();
    }
}

engine::Routine SettleComponent::SuccessIE() {
    co_await engine::WaitForSeconds(1.0f);
    UIExtension::OpenUIForm(UIFormId::GameSuccessForm);
}

engine::Routine SettleComponent::FailedIE() {
    co_await engine::WaitForSeconds(0.1f);
    UIExtension::OpenUIForm(UIFormId::GameFailedForm);
}

void SettleComponent::Start() {
    m_GameStartSubscription = GameEntry::Event()->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
}

void SettleComponent::OnDestroy() {
    if (m_GameStartSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
    }
}

void SettleComponent::OnGameStart(const void*, const framework::GameEventArgs&) {
    isGaming = true;
}

}  // namespace tervane
