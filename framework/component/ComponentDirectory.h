#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <vector>

namespace framework {

/// The framework's component directory: every framework and game component is registered here
/// when it is created, and found by its type. It observes; the entry object owns the components.
class ComponentDirectory {
public:
    /// Registers a component; registering the same one twice is ignored.
    void Register(GameFrameworkComponent* component);

    /// The first registered component of type T (or derived from it), or null.
    template <class T>
    T* Get() const {
        for (GameFrameworkComponent* component : m_Components) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                return typed;
            }
        }
        return nullptr;
    }

    /// Every registered component, in registration order.
    const std::vector<GameFrameworkComponent*>& All() const { return m_Components; }

private:
    std::vector<GameFrameworkComponent*> m_Components;
};

}  // namespace framework
