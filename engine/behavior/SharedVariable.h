#pragma once

#include "engine/behavior/VariableType.h"

#include <string>

namespace engine::bt {

/// A named, typed value in a tree's variable table. Task fields bound to it read and write this one
/// value, so every task of the tree (and the game, through BehaviorTree::SetVariableValue) shares it.
/// Owned by its BehaviorTree, which never moves it: bound fields keep its address.
class SharedVariable {
public:
    /// A variable of the type of `value`, holding it.
    SharedVariable(std::string name, VariableValue value);
    SharedVariable(const SharedVariable&) = delete;
    SharedVariable& operator=(const SharedVariable&) = delete;

    /// The name tasks bind to; unique within its tree.
    const std::string& GetName() const { return m_Name; }

    /// Fixed at creation.
    VariableType GetType() const { return TypeOf(m_Value); }

    /// The value; a game object reads as a null handle once destroyed.
    const VariableValue& GetValue() const { return m_Value; }

    /// Stores `value` if it has this variable's type; otherwise logs and returns false.
    bool SetValue(const VariableValue& value);

    /// The value as that alternative of VariableValue; the caller has checked the type.
    template <class T>
    const T& Get() const {
        return std::get<T>(m_Value);
    }

    /// Stores a value of this variable's type; the caller has checked the type.
    template <class T>
    void Set(T value) {
        std::get<T>(m_Value) = std::move(value);
    }

private:
    std::string m_Name;
    VariableValue m_Value;
};

}  // namespace engine::bt
