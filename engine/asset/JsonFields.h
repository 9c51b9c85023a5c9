#pragma once

#include <climits>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PrefabReadContext;
class Transform;

/// Typed reads of the fields of a JSON object, for the prefab reader and the component factories.
/// Every Read* gives `fallback` when the field is absent, and also when it is present but malformed,
/// in which case an error naming the field's path is recorded in the context. A non-object `object`
/// reads as if every field were absent.
class JsonFields {
public:
    JsonFields() = delete;

    /// True if the field is present; otherwise records "required field is missing".
    static bool Require(const nlohmann::json& object, std::string_view field, PrefabReadContext& context);

    /// Records an "unknown field" error for each field of `object` not listed in `known`.
    static void CheckKnownFields(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                                 PrefabReadContext& context);

    /// true or false.
    static bool ReadBool(const nlohmann::json& object, std::string_view field, bool fallback,
                         PrefabReadContext& context);

    /// A whole number within [minimum, maximum].
    static int ReadInt(const nlohmann::json& object, std::string_view field, int fallback,
                       PrefabReadContext& context, int minimum = INT_MIN, int maximum = INT_MAX);

    /// Any finite number that fits a float.
    static float ReadFloat(const nlohmann::json& object, std::string_view field, float fallback,
                           PrefabReadContext& context);

    /// A string.
    static std::string ReadString(const nlohmann::json& object, std::string_view field, std::string fallback,
                                  PrefabReadContext& context);

    /// [x, y, z] of finite numbers.
    static glm::vec3 ReadVec3(const nlohmann::json& object, std::string_view field, const glm::vec3& fallback,
                              PrefabReadContext& context);

    /// A quaternion [x, y, z, w] (normalised; zero is an error) or {"euler": [x, y, z]} in degrees,
    /// applied in the engine's Euler order.
    static glm::quat ReadRotation(const nlohmann::json& object, std::string_view field,
                                  const glm::quat& fallback, PrefabReadContext& context);

    /// A layer number 0..31 or a name from LayerNames.
    static int ReadLayer(const nlohmann::json& object, std::string_view field, int fallback,
                         PrefabReadContext& context);

    /// An object reference {"ref": "path/below/root"} ("" is the prefab root): `assign` runs with the
    /// target once the tree is built (PrefabReadContext::ResolveLater). Absent or null means no
    /// reference and `assign` never runs.
    static void ReadReference(const nlohmann::json& object, std::string_view field,
                              PrefabReadContext& context, std::function<void(Transform& target)> assign);
};

}  // namespace engine
