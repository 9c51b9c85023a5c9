/*
 * Translates between values, their type tags and the type names used in text. All of it rests on
 * one shared index: the enumerator's number, the variant alternative and the slot in the name
 * table must agree. Adding or reordering a type therefore means changing the three together, along
 * with the default values.
 */
#include "engine/behavior/VariableType.h"

#include <spdlog/fmt/fmt.h>

#include <array>

namespace engine::bt {

namespace {
constexpr std::array<std::string_view, 6> TypeNames = {"Float",   "Int",        "Bool",
                                                       "Vector3", "GameObject", "String"};
// Catches a missing name only; a wrong order of the names would still compile.
static_assert(std::variant_size_v<VariableValue> == TypeNames.size(), "one name per value type");
}  // namespace

std::string_view VariableTypeName(VariableType type) {
    const auto index = static_cast<std::size_t>(type);
    // A number outside the table gives "?" instead of reading past its end.
    return index < TypeNames.size() ? TypeNames[index] : std::string_view("?");
}

std::optional<VariableType> ParseVariableType(std::string_view name) {
    for (std::size_t i = 0; i < TypeNames.size(); ++i) {
        if (TypeNames[i] == name) {
            return static_cast<VariableType>(i);
        }
    }
    return std::nullopt;
}

VariableType TypeOf(const VariableValue& value) {
    return static_cast<VariableType>(value.index());
}

VariableValue DefaultValueOf(VariableType type) {
    // The C++ type of each returned value selects the variant alternative, so 0.0f and 0 are not
    // interchangeable here.
    switch (type) {
        case VariableType::Float:
            return 0.0f;
        case VariableType::Int:
            return 0;
        case VariableType::Bool:
            return false;
        case VariableType::Vector3:
            return glm::vec3(0.0f);
        case VariableType::GameObject:
            return engine::Handle<engine::GameObject>();
        case VariableType::String:
            return std::string();
    }
    return 0.0f;
}

// Writes the type name, a space and the value, in a form chosen at compile time for the
// alternative held. Only float and int reach the last branch.
std::string DescribeValue(const VariableValue& value) {
    std::string text(VariableTypeName(TypeOf(value)));
    text.push_back(' ');
    std::visit(
        [&text](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>) {
                text.append(held ? "true" : "false");
            } else if constexpr (std::is_same_v<Held, glm::vec3>) {
                text.append(fmt::format("({}, {}, {})", held.x, held.y, held.z));
            } else if constexpr (std::is_same_v<Held, engine::Handle<engine::GameObject>>) {
                if (const engine::GameObject* object = held.Get()) {
                    text.append(fmt::format("'{}'", object->GetName()));
                } else {
                    text.append("null");
                }
            } else if constexpr (std::is_same_v<Held, std::string>) {
                text.append(fmt::format("\"{}\"", held));
            } else {
                text.append(fmt::format("{}", held));
            }
        },
        value);
    return text;
}

}  // namespace engine::bt
