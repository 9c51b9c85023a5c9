#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/ui/UIManager.h"

namespace framework {

class EventComponent;

/// The UI manager as a service: forms in groups, opened from layout assets, reported as open-success
/// and open-failure events.
class UIComponent final : public GameFrameworkComponent, public UIManager {
public:
    UIComponent(engine::Transform& uiRoot, ResourceManager& resources, UIFormInstantiator instantiator,
                EventComponent& events);
    using UIManager::Update;
};

}  // namespace framework
