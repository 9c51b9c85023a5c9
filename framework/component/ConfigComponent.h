#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/config/Config.h"
#include "framework/core/UserData.h"

#include <string>

namespace framework {

class EventComponent;
class ResourceManager;

/// The config service: values by key read from config assets.
class ConfigComponent final : public GameFrameworkComponent, public Config {
public:
    ConfigComponent(ResourceManager& resources, EventComponent& events) : m_Resources(resources), m_Events(events) {}

    /// Loads and parses a config asset; ends with a config load success or failure event.
    void ReadData(const std::string& assetName, int priority, UserData userData);

private:
    ResourceManager& m_Resources;
    EventComponent& m_Events;
};

}  // namespace framework
