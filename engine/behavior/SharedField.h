#pragma once

#include "engine/behavior/VariableType.h"

#include <string>

namespace engine::bt {

class SharedVariable;

/// The type-independent side of a task field (see Shared<T>): what tree assets and the tree's
/// binding pass need. A field holds its own value until it is bound to a variable of its tree by
/// name; once the tree resolves the binding, reads and writes go to that variable instead.
class SharedField {
public:
    virtual ~SharedField() = default;

    /// The field's value type; fixed.
    virtual VariableType GetType() const = 0;
    /// The current value: the bound variable's if resolved, else the field's own.
    virtual VariableValue GetValue() const = 0;
    /// Stores a value of the field's type where Get reads it; returns false (and changes nothing)
    /// for any other type.
    virtual bool SetValue(const VariableValue& value) = 0;

    /// Asks for the tree variable `variableName`; the tree resolves the name when it builds or gains
    /// variables. An empty name unbinds: the field reads its own value again.
    void BindTo(std::string variableName);
    /// The variable name asked for; empty when unbound.
    const std::string& GetBindingName() const { return m_BindingName; }
    /// The variable the binding resolved to, or null (unbound, or no such variable yet).
    SharedVariable* GetVariable() const { return m_Variable; }
    /// Points the binding at `variable` (null to drop it); a variable of another type is refused
    /// and leaves the binding unresolved.
    bool Resolve(SharedVariable* variable);

protected:
    SharedField() = default;
    SharedField(const SharedField&) = default;
    SharedField& operator=(const SharedField&) = default;

    std::string m_BindingName;
    SharedVariable* m_Variable = nullptr;
};

}  // namespace engine::bt
