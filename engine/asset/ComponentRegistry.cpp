/*
 * Keeps one factory per component type name; an entry, once accepted, is not replaced or removed.
 * Register makes its checks before it moves anything into the map, so a refused call leaves the
 * registry as it was.
 */
#include "engine/asset/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace engine {

bool ComponentRegistry::Register(std::string typeName, ComponentFactory factory) {
    if (typeName.empty() || !factory) {
        spdlog::error("ComponentRegistry: a component type needs a name and a factory (got '{}')", typeName);
        return false;
    }
    if (typeName == "Transform") {
        spdlog::error(
            "ComponentRegistry: 'Transform' is described by a node's position, rotation and scale, not as a "
            "component");
        return false;
    }
    if (m_Factories.contains(typeName)) {
        spdlog::error("ComponentRegistry: component type '{}' is already registered; the first one stays",
                      typeName);
        return false;
    }
    // Both arguments are moved only here, because the log messages above still read typeName.
    m_Factories.emplace(std::move(typeName), std::move(factory));
    return true;
}

// The map's transparent comparator lets a string_view be looked up without building a std::string.
const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) const {
    const auto it = m_Factories.find(typeName);
    return it == m_Factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::GetTypeNames() const {
    std::vector<std::string> names;
    names.reserve(m_Factories.size());
    for (const auto& entry : m_Factories) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace engine
