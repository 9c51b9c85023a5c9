/*
 * Creates a variable and guards writes whose type is known only at run time.
 */
#include "engine/behavior/SharedVariable.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::bt {

SharedVariable::SharedVariable(std::string name, VariableValue value)
    : m_Name(std::move(name)), m_Value(std::move(value)) {}

bool SharedVariable::SetValue(const VariableValue& value) {
    // GetType is derived from the held value, so storing another alternative would change the
    // variable's type.
    if (TypeOf(value) != GetType()) {
        spdlog::warn("behavior tree variable '{}' is {}; refused {}", m_Name, VariableTypeName(GetType()),
                     DescribeValue(value));
        return false;
    }
    m_Value = value;
    return true;
}

}  // namespace engine::bt
