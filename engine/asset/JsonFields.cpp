/*
 * Turns loosely typed JSON fields into checked C++ values. The value readers look a field up with
 * Find, return the fallback silently if it is absent, and otherwise test type and range before
 * converting; a bad value adds an error to the context and also yields the fallback. Reading
 * therefore goes on after a fault and one pass can collect several errors, so the caller has to
 * ask the context whether any were recorded. AsFloat and AsNumbers hold the number rules shared by
 * the float, vector and rotation readers.
 */
#include "engine/asset/JsonFields.h"

#include "engine/asset/LayerNames.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/math/Math.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

// A key whose value is JSON null is still found, so the value readers report it as a wrong type
// instead of quietly using the fallback.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view field) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(field);
    return it == object.end() ? nullptr : &*it;
}

std::optional<float> AsFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested in double, before narrowing, because converting a double outside float's
    // range is undefined behaviour: 1e39 exceeds the float maximum of about 3.4e38 and gives
    // nothing.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// `count` finite numbers, or nothing.
template <std::size_t Count>
std::optional<std::array<float, Count>> AsNumbers(const nlohmann::json& value) {
    // The length must match exactly: for a Count of 3, both [1, 2] and [1, 2, 3, 4] are refused.
    // One bad element below discards the whole array.
    if (!value.is_array() || value.size() != Count) {
        return std::nullopt;
    }
    std::array<float, Count> numbers{};
    for (std::size_t i = 0; i < Count; ++i) {
        const std::optional<float> number = AsFloat(value[i]);
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    return numbers;
}

std::string JoinKnown(std::initializer_list<std::string_view> known) {
    std::string joined;
    for (std::string_view name : known) {
        if (!joined.empty()) {
            joined.append(", ");
        }
        joined.append(name);
    }
    return joined;
}

}  // namespace

// Tests presence only. A field of the wrong type passes here and is left for the Read* call to
// report, which avoids two errors for one fault.
bool JsonFields::Require(const nlohmann::json& object, std::string_view field, PrefabReadContext& context) {
    if (Find(object, field)) {
        return true;
    }
    context.AddError(field, "required field is missing");
    return false;
}

void JsonFields::CheckKnownFields(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                                  PrefabReadContext& context) {
    // A non-object is passed over without an error, so the caller has to report the wrong type
    // itself.
    if (!object.is_object()) {
        return;
    }
    for (const auto& item : object.items()) {
        bool listed = false;
        for (std::string_view name : known) {
            listed = listed || name == item.key();
        }
        if (!listed) {
            std::string message("unknown field");
            if (known.size() > 0) {
                message.append(" (known: ");
                message.append(JoinKnown(known));
                message.append(")");
            }
            context.AddError(item.key(), message);
        }
    }
}

bool JsonFields::ReadBool(const nlohmann::json& object, std::string_view field, bool fallback,
                          PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        context.AddError(field, "expected true or false");
        return fallback;
    }
    return value->get<bool>();
}

int JsonFields::ReadInt(const nlohmann::json& object, std::string_view field, int fallback,
                        PrefabReadContext& context, int minimum, int maximum) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    // nlohmann stores non-negative integers parsed from text as unsigned, so both forms are
    // brought to long long. An unsigned value above the long long maximum is pinned there; that is
    // still outside the int range, so it fails the range check below instead of wrapping to a
    // negative number.
    std::optional<long long> number;
    if (value->is_number_unsigned()) {
        const auto raw = value->get<unsigned long long>();
        if (raw <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            number = static_cast<long long>(raw);
        } else {
            number = std::numeric_limits<long long>::max();
        }
    } else if (value->is_number_integer()) {
        number = value->get<long long>();
    }
    // A number written with a fraction or exponent is stored as floating point, so 3.0 ends here
    // even though its value is whole.
    if (!number) {
        context.AddError(field, "expected a whole number");
        return fallback;
    }
    if (*number < minimum || *number > maximum) {
        std::string message("expected a whole number in ");
        message.append(std::to_string(minimum));
        message.append("..");
        message.append(std::to_string(maximum));
        message.append(", got ");
        // Prints the JSON value rather than the converted number, so a pinned value shows its real
        // size.
        message.append(value->dump());
        context.AddError(field, message);
        return fallback;
    }
    return static_cast<int>(*number);
}

float JsonFields::ReadFloat(const nlohmann::json& object, std::string_view field, float fallback,
                            PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    const std::optional<float> number = AsFloat(*value);
    if (!number) {
        context.AddError(field, "expected a number");
        return fallback;
    }
    return *number;
}

std::string JsonFields::ReadString(const nlohmann::json& object, std::string_view field, std::string fallback,
                                   PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        context.AddError(field, "expected a string");
        return fallback;
    }
    return value->get<std::string>();
}

glm::vec3 JsonFields::ReadVec3(const nlohmann::json& object, std::string_view field,
                               const glm::vec3& fallback, PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    const auto numbers = AsNumbers<3>(*value);
    if (!numbers) {
        context.AddError(field, "expected an array of 3 numbers");
        return fallback;
    }
    return glm::vec3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

glm::quat JsonFields::ReadRotation(const nlohmann::json& object, std::string_view field,
                                   const glm::quat& fallback, PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    if (value->is_object()) {
        // The scope extends the context's path, so errors inside the object form are placed below
        // the rotation field, at its "euler" entry.
        const auto scope = context.Enter(field);
        CheckKnownFields(*value, {"euler"}, context);
        const nlohmann::json* euler = Find(*value, "euler");
        // A missing "euler" and a malformed one both leave `degrees` empty and share one message.
        const auto degrees = euler ? AsNumbers<3>(*euler) : std::nullopt;
        if (!degrees) {
            context.AddError("euler", "expected an array of 3 numbers (degrees)");
            return fallback;
        }
        return math::Euler(glm::vec3((*degrees)[0], (*degrees)[1], (*degrees)[2]));
    }
    const auto numbers = AsNumbers<4>(*value);
    if (!numbers) {
        context.AddError(field, "expected a quaternion [x, y, z, w] or {\"euler\": [x, y, z]}");
        return fallback;
    }
    // The glm constructor takes w first while the asset stores it last: [0, 0, 0, 1] becomes
    // quat(1, 0, 0, 0), the identity.
    const glm::quat rotation((*numbers)[3], (*numbers)[0], (*numbers)[1], (*numbers)[2]);
    const float length = glm::length(rotation);
    // Written as a negated comparison so that NaN fails too. Huge components can overflow when
    // squared and give an infinite length, and dividing by that would yield zeros, so it is
    // refused as well. A usable value such as [0, 0, 0, 2] has length 2 and is scaled to [0, 0, 0,
    // 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        context.AddError(field, "a rotation quaternion cannot be zero");
        return fallback;
    }
    return rotation / length;
}

int JsonFields::ReadLayer(const nlohmann::json& object, std::string_view field, int fallback,
                          PrefabReadContext& context) {
    const nlohmann::json* value = Find(object, field);
    if (!value) {
        return fallback;
    }
    // A string is taken as a name, never as digits: "4" is not in the table and is an error, while
    // the number 4 is accepted.
    if (value->is_string()) {
        const std::string name = value->get<std::string>();
        const int layer = LayerNames::NameToLayer(name);
        if (layer < 0) {
            std::string message("unknown layer name '");
            message.append(name);
            message.append("'");
            context.AddError(field, message);
            return fallback;
        }
        return layer;
    }
    // Tested before ReadInt so that a wrong type gets a message that mentions names as well;
    // ReadInt then only has the range left to refuse.
    if (!value->is_number_integer()) {
        context.AddError(field, "expected a layer number 0..31 or a layer name");
        return fallback;
    }
    return ReadInt(object, field, fallback, context, 0, 31);
}

void JsonFields::ReadReference(const nlohmann::json& object, std::string_view field,
                               PrefabReadContext& context, std::function<void(Transform& target)> assign) {
    const nlohmann::json* value = Find(object, field);
    if (!value || value->is_null()) {
        return;
    }
    const nlohmann::json* path = Find(*value, "ref");
    // Find gives null for a non-object, so this one condition covers a bare string, a missing or
    // non-string "ref", and extra keys beside it.
    if (!path || !path->is_string() || value->size() != 1) {
        context.AddError(field, "expected an object reference {\"ref\": \"path/below/root\"}");
        return;
    }
    // The request is queued while the context's path names this field. Whether the target exists
    // is not known yet, as the path is only resolved after the objects are built.
    const auto scope = context.Enter(field);
    context.ResolveLater(path->get<std::string>(), std::move(assign));
}

}  // namespace engine
