/*
 * Wraps one JSON object and gives typed access to its fields, throwing JsonFieldError with the
 * full field path when a value does not fit. Every accessor goes through Find, which also records
 * the key as known. RejectUnknown compares the object with that record, so it belongs after the
 * last lookup. The static To functions do the type and range checks and also serve values that are
 * not fields of an object, such as array elements.
 */
#include "engine/animation/JsonObjectReader.h"

#include "engine/animation/JsonFieldError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

std::string TypeName(const nlohmann::json& value) {
    return value.type_name();
}

// Words a type mismatch, for example "must be an array, not string".
std::string Expected(const char* what, const nlohmann::json& value) {
    std::string message = "must be ";
    message.append(what).append(", not ").append(TypeName(value));
    return message;
}

}  // namespace

JsonObjectReader::JsonObjectReader(const nlohmann::json& json, std::string path)
    : m_Json(json), m_Path(std::move(path)) {
    if (!m_Json.is_object()) {
        throw JsonFieldError(m_Path, Expected("an object", m_Json));
    }
}

const nlohmann::json* JsonObjectReader::Find(std::string_view key) {
    // The key is recorded before the lookup, so an optional field that is absent still appears in
    // the list of known fields.
    Allow(key);
    const auto found = m_Json.find(key);
    // An explicit null counts as absent: an optional field then takes its fallback, and a required
    // one is reported as missing.
    if (found == m_Json.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const nlohmann::json& JsonObjectReader::Require(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        throw JsonFieldError(FieldPath(key), "is required");
    }
    return *value;
}

void JsonObjectReader::Allow(std::string_view key) {
    // A key may be asked for more than once; keeping it once avoids repeats in RejectUnknown's
    // message.
    if (std::find(m_Known.begin(), m_Known.end(), key) == m_Known.end()) {
        m_Known.emplace_back(key);
    }
}

float JsonObjectReader::RequireFloat(std::string_view key) {
    return ToFloat(Require(key), FieldPath(key));
}

float JsonObjectReader::OptionalFloat(std::string_view key, float fallback) {
    const nlohmann::json* value = Find(key);
    return value != nullptr ? ToFloat(*value, FieldPath(key)) : fallback;
}

int JsonObjectReader::RequireInt(std::string_view key) {
    return ToInt(Require(key), FieldPath(key));
}

int JsonObjectReader::OptionalInt(std::string_view key, int fallback) {
    const nlohmann::json* value = Find(key);
    return value != nullptr ? ToInt(*value, FieldPath(key)) : fallback;
}

bool JsonObjectReader::OptionalBool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // Only true and false pass; 0, 1 and "true" are errors.
    if (!value->is_boolean()) {
        throw JsonFieldError(FieldPath(key), Expected("true or false", *value));
    }
    return value->get<bool>();
}

std::string JsonObjectReader::RequireString(std::string_view key) {
    return ToString(Require(key), FieldPath(key));
}

std::string JsonObjectReader::OptionalString(std::string_view key, std::string fallback) {
    const nlohmann::json* value = Find(key);
    return value != nullptr ? ToString(*value, FieldPath(key)) : std::move(fallback);
}

// Throws at the first field that no lookup has asked for and lists the known ones, which helps to
// spot a misspelling. A field asked for only after this call would be rejected.
void JsonObjectReader::RejectUnknown() const {
    for (const auto& [key, value] : m_Json.items()) {
        if (std::find(m_Known.begin(), m_Known.end(), key) != m_Known.end()) {
            continue;
        }
        std::string message = "is not a known field (known here:";
        for (const std::string& known : m_Known) {
            message.append(" ").append(known);
        }
        message.append(")");
        throw JsonFieldError(FieldPath(key), message);
    }
}

// An empty path stands for the document itself and adds no dot: "" and "tracks" give "tracks",
// while "tracks[1]" and "path" give "tracks[1].path".
std::string JsonObjectReader::Join(const std::string& path, std::string_view key) {
    std::string joined = path;
    if (!joined.empty()) {
        joined.append(".");
    }
    joined.append(key);
    return joined;
}

std::string JsonObjectReader::Index(const std::string& path, std::size_t index) {
    std::string indexed = path;
    indexed.append("[").append(std::to_string(index)).append("]");
    return indexed;
}

float JsonObjectReader::ToFloat(const nlohmann::json& value, const std::string& path) {
    if (!value.is_number()) {
        throw JsonFieldError(path, Expected("a number", value));
    }
    // The value is checked as a double before it is narrowed: 1e39 is a valid double but exceeds
    // the largest float, so it is refused here and the cast below stays in range.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw JsonFieldError(path, "must be a finite number");
    }
    return static_cast<float>(number);
}

int JsonObjectReader::ToInt(const nlohmann::json& value, const std::string& path) {
    // The test is on how the number is stored, not on its value: 1 passes, but 1.0 is held as
    // floating point and is refused.
    if (!value.is_number_integer()) {
        throw JsonFieldError(path, Expected("a whole number", value));
    }
    // Unsigned values are compared in their own type. Read as signed 64-bit, 18446744073709551615
    // would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            throw JsonFieldError(path, "is too large");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    // The parser stores non-negative whole numbers as unsigned, so from parsed text only negative
    // ones get here; -3000000000 is below the int range and fails.
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw JsonFieldError(path, "is out of range");
    }
    return static_cast<int>(number);
}

std::string JsonObjectReader::ToString(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        throw JsonFieldError(path, Expected("a string", value));
    }
    return value.get<std::string>();
}

const nlohmann::json& JsonObjectReader::ToArray(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array()) {
        throw JsonFieldError(path, Expected("an array", value));
    }
    return value;
}

// A wrong element count is reported on the array, a bad element on its own index: a string in the
// middle of "value" is reported at "value[1]".
glm::vec3 JsonObjectReader::ToVec3(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) {
        throw JsonFieldError(path, "must be an array of 3 numbers");
    }
    return {ToFloat(value[0], Index(path, 0)), ToFloat(value[1], Index(path, 1)),
            ToFloat(value[2], Index(path, 2))};
}

glm::vec4 JsonObjectReader::ToVec4(const nlohmann::json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 4) {
        throw JsonFieldError(path, "must be an array of 4 numbers");
    }
    // Elements keep their JSON order, so the fourth one ends up in w; ReadRotation relies on this.
    return {ToFloat(value[0], Index(path, 0)), ToFloat(value[1], Index(path, 1)),
            ToFloat(value[2], Index(path, 2)), ToFloat(value[3], Index(path, 3))};
}

}  // namespace engine
