#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::bt {

/// The kinds of value a shared variable or a task field holds. The order matches the
/// alternatives of VariableValue.
enum class VariableType : std::uint8_t { Float, Int, Bool, Vector3, GameObject, String };

/// A value of one of the variable types. Game objects are held weakly, so a destroyed object
/// reads as null.
using VariableValue =
    std::variant<float, int, bool, glm::vec3, engine::Handle<engine::GameObject>, std::string>;

/// The type name used by tree assets and messages ("Float", "GameObject", ...).
std::string_view VariableTypeName(VariableType type);

/// The type whose name is `name` (exact case), or nothing.
std::optional<VariableType> ParseVariableType(std::string_view name);

/// The type of the value held.
VariableType TypeOf(const VariableValue& value);

/// The default of a type: 0, false, the zero vector, null or the empty string.
VariableValue DefaultValueOf(VariableType type);

/// A short description ("Float 2.5", "GameObject 'Rider'", "GameObject null"), for logs.
std::string DescribeValue(const VariableValue& value);

}  // namespace engine::bt
