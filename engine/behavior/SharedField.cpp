/*
 * Binds a field in two steps: first a name, then the variable found for it.
 */
#include "engine/behavior/SharedField.h"

#include "engine/behavior/SharedVariable.h"

#include <utility>

namespace engine::bt {

void SharedField::BindTo(std::string variableName) {
    m_BindingName = std::move(variableName);
    m_Variable = nullptr;
}

bool SharedField::Resolve(SharedVariable* variable) {
    // Shared<T> reads through std::get, which would throw on another type.
    if (variable && variable->GetType() != GetType()) {
        m_Variable = nullptr;
        return false;
    }
    m_Variable = variable;
    return true;
}

}  // namespace engine::bt
