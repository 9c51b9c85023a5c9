/*
 * Connects the form manager to the event system: its open-success and open-failure callbacks are
 * copied into pooled event args and fired with this component as the sender.
 */
#include "framework/component/UIComponent.h"

#include "framework/component/ServiceComponents.h"
#include "framework/component/UIEvents.h"

#include <spdlog/spdlog.h>

namespace framework {

UIComponent::UIComponent(engine::Transform& uiRoot, ResourceManager& resources,
                         UIFormInstantiator instantiator, EventComponent& events)
    : UIManager(uiRoot, resources, std::move(instantiator)) {
    // The handlers keep a reference to the event component, which must therefore outlive any call
    // to them. Args are filled before Fire, as the pool takes them back after delivery.
    SetOpenUIFormSuccessHandler([this, &events](const OpenUIFormSuccessInfo& info) {
        auto* args = events.Acquire<OpenUIFormSuccessEventArgs>();
        args->SetUIForm(info.Logic);
        args->SerialId = info.SerialId;
        args->UIFormAssetName = info.UIFormAssetName;
        args->Duration = info.DurationSeconds;
        args->UserData = info.UserData;
        events.Fire(this, args);
    });
    SetOpenUIFormFailureHandler([this, &events](const OpenUIFormFailureInfo& info) {
        // Passed as an argument, so braces in the message are not read as format fields.
        spdlog::warn("{}", info.ErrorMessage);
        auto* args = events.Acquire<OpenUIFormFailureEventArgs>();
        args->SerialId = info.SerialId;
        args->UIFormAssetName = info.UIFormAssetName;
        args->UIGroupName = info.UIGroupName;
        args->PauseCoveredUIForm = info.PauseCoveredUIForm;
        args->ErrorMessage = info.ErrorMessage;
        args->UserData = info.UserData;
        events.Fire(this, args);
    });
}

}  // namespace framework
