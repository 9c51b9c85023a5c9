#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/core/UserData.h"
#include "framework/localization/Localization.h"

#include <string>
#include <vector>

namespace framework {

class EventComponent;
class ResourceManager;

/// The localization service: the current language and its dictionaries.
class LocalizationComponent final : public GameFrameworkComponent, public Localization {
public:
    LocalizationComponent(const std::vector<std::string>& preferredLocales, ResourceManager& resources,
                          EventComponent& events)
        : Localization(preferredLocales), m_Resources(resources), m_Events(events) {}

    /// Loads and parses a dictionary asset; ends with a dictionary load success or failure event.
    void ReadData(const std::string& assetName, int priority, UserData userData);

private:
    ResourceManager& m_Resources;
    EventComponent& m_Events;
};

}  // namespace framework
