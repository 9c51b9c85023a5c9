#pragma once

#include "engine/behavior/SharedField.h"
#include "engine/behavior/SharedVariable.h"
#include "engine/behavior/VariableType.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine::bt {

namespace detail {

// What a field of value type T keeps: T itself, except game objects, which are held weakly.
template <class T>
struct SharedStorage {
    using Type = T;
};
template <>
struct SharedStorage<engine::GameObject*> {
    using Type = engine::Handle<engine::GameObject>;
};

template <class T, class Variant>
struct AlternativeIndex;
template <class T, class... Alternatives>
struct AlternativeIndex<T, std::variant<Alternatives...>> {
    static constexpr std::size_t Find() {
        constexpr bool matches[] = {std::is_same_v<T, Alternatives>...};
        for (std::size_t i = 0; i < sizeof...(Alternatives); ++i) {
            if (matches[i]) {
                return i;
            }
        }
        return sizeof...(Alternatives);
    }
    static constexpr std::size_t Value = Find();
};

// The default of a storage type; spelled out for vectors, whose default constructor may leave them
// uninitialised depending on glm's configuration.
template <class S>
S DefaultStorage() {
    if constexpr (std::is_same_v<S, glm::vec3>) {
        return glm::vec3(0.0f);
    } else {
        return S{};
    }
}

}  // namespace detail

/// A task field of value type T (float, int, bool, glm::vec3, GameObject*, std::string) that holds
/// its own value or reads a variable of its tree (see SharedField). Declare it with its default and
/// list it in the task's DeclareFields so that tree assets can set or bind it.
template <class T>
class Shared final : public SharedField {
public:
    /// What the field keeps (a weak handle for game objects) and its place among the value types.
    using Storage = typename detail::SharedStorage<T>::Type;
    static constexpr std::size_t StorageIndex = detail::AlternativeIndex<Storage, VariableValue>::Value;
    static_assert(StorageIndex < std::variant_size_v<VariableValue>, "not a shared variable type");
    static constexpr VariableType Type = static_cast<VariableType>(StorageIndex);

    /// The type's default (0, false, zero vector, null, empty), unbound.
    Shared() = default;
    /// Holds `value`, unbound.
    Shared(T value) : m_Value(std::move(value)) {}

    /// The bound variable's value once resolved, else the own value; a destroyed object reads null.
    T Get() const {
        const Storage& held = m_Variable ? m_Variable->Get<Storage>() : m_Value;
        if constexpr (std::is_same_v<T, engine::GameObject*>) {
            return held.Get();
        } else {
            return held;
        }
    }

    /// Writes where Get reads: the bound variable (shared with the whole tree) or the own value.
    void Set(T value) {
        if (m_Variable) {
            m_Variable->Set<Storage>(Storage(std::move(value)));
        } else {
            m_Value = Storage(std::move(value));
        }
    }

    VariableType GetType() const override { return Type; }

    VariableValue GetValue() const override {
        return m_Variable ? m_Variable->GetValue()
                          : VariableValue(std::in_place_index<StorageIndex>, m_Value);
    }

    bool SetValue(const VariableValue& value) override {
        const Storage* held = std::get_if<StorageIndex>(&value);
        if (!held) {
            return false;
        }
        if (m_Variable) {
            m_Variable->Set<Storage>(*held);
        } else {
            m_Value = *held;
        }
        return true;
    }

private:
    Storage m_Value = detail::DefaultStorage<Storage>();
};

using SharedFloat = Shared<float>;
using SharedInt = Shared<int>;
using SharedBool = Shared<bool>;
using SharedVector3 = Shared<glm::vec3>;
using SharedGameObject = Shared<engine::GameObject*>;
using SharedString = Shared<std::string>;

}  // namespace engine::bt
