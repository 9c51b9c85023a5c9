/*
 * Implements a tagged value on top of std::variant, where the index of the active alternative is
 * also the type tag. The factories name the alternative explicitly, and the getters ask for
 * exactly one alternative and fall back when another is active, so no conversion between types
 * takes place. Both kinds of object, observed and shared, are stored as UserData and report the
 * same type. ToString switches on the tag and then reads through the matching getter.
 */
#include "framework/core/Variable.h"

#include <utility>

namespace framework {

std::string_view VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Empty:
            return "Empty";
        case VariableType::Bool:
            return "Bool";
        case VariableType::Int32:
            return "Int32";
        case VariableType::Byte:
            return "Byte";
        case VariableType::Float:
            return "Float";
        case VariableType::String:
            return "String";
        case VariableType::Object:
            return "Object";
    }
    // Reached for a value that matches no enumerator; there is no default label, so compilers can
    // warn when a new enumerator lacks a case.
    return "Unknown";
}

Variable Variable::Bool(bool value) {
    return Variable(Storage(std::in_place_type<bool>, value));
}

Variable Variable::Int32(std::int32_t value) {
    return Variable(Storage(std::in_place_type<std::int32_t>, value));
}

Variable Variable::Byte(std::uint8_t value) {
    return Variable(Storage(std::in_place_type<std::uint8_t>, value));
}

Variable Variable::Float(float value) {
    return Variable(Storage(std::in_place_type<float>, value));
}

Variable Variable::String(std::string value) {
    return Variable(Storage(std::in_place_type<std::string>, std::move(value)));
}

Variable Variable::Object(engine::Object* object) {
    return Variable(Storage(std::in_place_type<UserData>, UserData::Ref(object)));
}

Variable Variable::SharedObject(std::shared_ptr<engine::Object> object) {
    return Variable(Storage(std::in_place_type<UserData>, UserData::Shared(std::move(object))));
}

VariableType Variable::Type() const {
    // The enumerators follow the order of the alternatives in Storage.
    return static_cast<VariableType>(m_Value.index());
}

bool Variable::GetBool(bool fallback) const {
    const bool* value = std::get_if<bool>(&m_Value);
    return value ? *value : fallback;
}

std::int32_t Variable::GetInt(std::int32_t fallback) const {
    // std::get_if gives null when another alternative is active, so a stored Byte 2 read through
    // GetInt yields the fallback, not 2.
    const std::int32_t* value = std::get_if<std::int32_t>(&m_Value);
    return value ? *value : fallback;
}

std::uint8_t Variable::GetByte(std::uint8_t fallback) const {
    const std::uint8_t* value = std::get_if<std::uint8_t>(&m_Value);
    return value ? *value : fallback;
}

float Variable::GetFloat(float fallback) const {
    const float* value = std::get_if<float>(&m_Value);
    return value ? *value : fallback;
}

std::string Variable::GetString(std::string fallback) const {
    const std::string* value = std::get_if<std::string>(&m_Value);
    return value ? *value : std::move(fallback);
}

engine::Object* Variable::GetObject() const {
    const UserData* value = std::get_if<UserData>(&m_Value);
    // Null has two causes here: the variable holds no object, or its observed object is gone.
    // Type() tells them apart.
    return value ? value->Get() : nullptr;
}

std::string Variable::ToString() const {
    std::string text(VariableTypeName(Type()));
    switch (Type()) {
        case VariableType::Empty:
            break;
        case VariableType::Bool:
            text += GetBool() ? " true" : " false";
            break;
        case VariableType::Int32:
            text += ' ';
            text += std::to_string(GetInt());
            break;
        case VariableType::Byte:
            text += ' ';
            text += std::to_string(static_cast<int>(GetByte()));
            break;
        case VariableType::Float:
            text += ' ';
            // std::to_string prints six decimals, so 0.5 appears as "Float 0.500000".
            text += std::to_string(GetFloat());
            break;
        case VariableType::String:
            text += " \"" + GetString() + "\"";
            break;
        case VariableType::Object:
            text += GetObject() ? "" : " (gone)";
            // A live object adds nothing to the type name, so the text is just "Object".
            break;
    }
    return text;
}

}  // namespace framework
