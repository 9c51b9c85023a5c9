/*
 * Swaps the character on the display stage by hiding the old entity and showing a new one from a
 * fresh record. The new entity is not returned by the show call: it arrives through the
 * show-success event, which stores it in a weak handle. Start must therefore have subscribed
 * before a shown character can be tracked.
 */
#include "entity/DisplayComponent.h"

#include "entity/EntityExtension.h"
#include "entity/VisualEntities.h"
#include "flow/GameEntry.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/EntityEvents.h"
#include "framework/component/ServiceComponents.h"

namespace tervane {

void DisplayComponent::DisplayCharacter(int typeId) {
    auto& entities = *GameEntry::Entity();
    if (DisplayObject* shown = m_NowDisplayEntity.Get(); shown != nullptr && shown->IsEnabled()) {
        EntityExtension::HideEntity(entities, shown);
    }
    // Each display gets a new entity id, so the new character does not share one with the
    // character just hidden.
    auto data = std::make_shared<DisplayObjectData>(EntityExtension::GenerateSerialId(entities), typeId);
    // The stage placement travels in the record, and Entity::OnShow applies it as the local
    // transform.
    data->SetPosition(m_CharacterPos);
    data->SetRotation(m_CharacterQua);
    EntityExtension::ShowDisplayObject(entities, std::move(data));
}

void DisplayComponent::UnDisplay() {
    if (DisplayObject* shown = m_NowDisplayEntity.Get(); shown != nullptr && shown->IsAvailable()) {
        EntityExtension::HideEntity(*GameEntry::Entity(), shown);
    }
}

void DisplayComponent::Start() {
    auto* events = GameEntry::Event();
    // The callback captures this, so the id is kept for OnDestroy to end the subscription before
    // the component is gone.
    m_SuccessSubscription =
        events->Subscribe(framework::ShowEntitySuccessEventArgs::EventId(),
                          [this](const void* sender, const framework::GameEventArgs& args) {
                              OnShowEntitySuccess(sender, args);
                          });
    m_FailureSubscription =
        events->Subscribe(framework::ShowEntityFailureEventArgs::EventId(), [](const void*, const auto&) {});
}

void DisplayComponent::OnDestroy() {
    if (auto* events = GameEntry::Event()) {
        events->Unsubscribe(framework::ShowEntitySuccessEventArgs::EventId(), m_SuccessSubscription);
        events->Unsubscribe(framework::ShowEntityFailureEventArgs::EventId(), m_FailureSubscription);
    }
}

void DisplayComponent::OnShowEntitySuccess(const void*, const framework::GameEventArgs& args) {
    // The cast relies on this handler being subscribed only under the success event's id.
    const auto& shown = static_cast<const framework::ShowEntitySuccessEventArgs&>(args);
    // The event covers shows of other entity kinds too, so those are filtered out here.
    if (shown.EntityLogicType != typeid(DisplayObject)) {
        return;
    }
    if (auto* display = dynamic_cast<DisplayObject*>(shown.Entity())) {
        m_NowDisplayEntity = display;
    }
}

}  // namespace tervane
