/*
 * Keeps the list free of nulls and duplicates by a linear search, so registration order is each
 * component's first registration.
 */
#include "framework/component/ComponentDirectory.h"

#include <algorithm>

namespace framework {

void ComponentDirectory::Register(GameFrameworkComponent* component) {
    if (component == nullptr || std::find(m_Components.begin(), m_Components.end(), component) != m_Components.end()) {
        return;
    }
    m_Components.push_back(component);
}

}  // namespace framework
