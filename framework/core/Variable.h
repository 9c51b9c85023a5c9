#pragma once

#include "framework/core/UserData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace framework {

/// The kinds of value a Variable can hold.
enum class VariableType : std::uint8_t { Empty, Bool, Int32, Byte, Float, String, Object };

/// Readable name of a variable type ("Int32", "Object", ...), for messages.
std::string_view VariableTypeName(VariableType type);

/// A tagged value kept in data nodes, state-machine data and procedure variables.
/// Getters are strict: each answers only for its own type and returns the fallback otherwise,
/// so a byte stored under a name is not silently read back as an int.
class Variable {
public:
    /// Holds nothing.
    Variable() = default;

    /// A value of that type.
    static Variable Bool(bool value);
    static Variable Int32(std::int32_t value);
    static Variable Byte(std::uint8_t value);
    static Variable Float(float value);
    static Variable String(std::string value);
    /// Observes an object (not owned; reads as null once it is destroyed).
    static Variable Object(engine::Object* object);
    /// Shares ownership of an object with whoever else holds it.
    static Variable SharedObject(std::shared_ptr<engine::Object> object);

    /// The kind of value held; an object variable stays Object even after its target is destroyed.
    VariableType Type() const;
    /// True when nothing was set.
    bool Empty() const { return Type() == VariableType::Empty; }

    /// The value if it is of that type, otherwise the fallback.
    bool GetBool(bool fallback = false) const;
    std::int32_t GetInt(std::int32_t fallback = 0) const;
    std::uint8_t GetByte(std::uint8_t fallback = 0) const;
    float GetFloat(float fallback = 0.0f) const;
    std::string GetString(std::string fallback = {}) const;
    /// The object held, or null if this is not an object variable or its observed target is gone.
    engine::Object* GetObject() const;
    /// The object held as T (dynamic_cast), or null on mismatch.
    template <class T>
    T* GetObject() const {
        return dynamic_cast<T*>(GetObject());
    }

    /// A short description ("Int32 2", "String \"a\"", "Object (gone)"), for logs and test messages.
    std::string ToString() const;

private:
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, std::uint8_t, float, std::string, UserData>;
    explicit Variable(Storage value) : m_Value(std::move(value)) {}

    Storage m_Value;
};

}  // namespace framework
