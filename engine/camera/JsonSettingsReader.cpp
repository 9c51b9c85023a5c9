/*
 * Checks and converts the fields of one JSON object, writing to the caller's value only after a
 * field has passed all its checks. Every Read method looks its key up through Field, which also
 * notes the key as known, and Finish then compares the object's keys with those notes. Errors go
 * into a string owned by the caller, where the first one stays and later ones are dropped. The
 * Read calls therefore need no checks between them, but Finish has to come last.
 */
#include "engine/camera/JsonSettingsReader.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Adds the value itself only for primitives, as in `string "wide"`. Arrays and objects give just
// their type name, which keeps messages short.
std::string Describe(const nlohmann::json& value) {
    std::string text(value.type_name());
    if (value.is_primitive()) {
        text.append(" ").append(value.dump());
    }
    return text;
}

// Empty when `number` lies within [min, max].
std::string RangeProblem(double number, float min, float max) {
    if (number < min) {
        return fmt::format("is below the minimum {}", min);
    }
    if (number > max) {
        return fmt::format("is above the maximum {}", max);
    }
    return {};
}

}  // namespace

// An error already in the string is kept, so readers of nested objects can share one string with
// their parent.
JsonSettingsReader::JsonSettingsReader(const nlohmann::json& json, std::string path, std::string& error)
    : m_Json(&json), m_Path(std::move(path)), m_Error(&error) {
    if (!json.is_object() && error.empty()) {
        // Drops the trailing dot of the path, so "framingBody." is reported as "framingBody".
        std::string where = m_Path.empty() ? std::string("settings") : m_Path.substr(0, m_Path.size() - 1);
        error = fmt::format("{}: expected an object, got {}", where, Describe(json));
    }
}

std::string JsonSettingsReader::FieldPath(std::string_view key) const {
    std::string path = m_Path;
    path.append(key);
    return path;
}

void JsonSettingsReader::Fail(std::string_view key, std::string_view problem) {
    if (m_Error->empty()) {
        *m_Error = fmt::format("field '{}': {}", FieldPath(key), problem);
    }
}

const nlohmann::json* JsonSettingsReader::Field(std::string_view key) {
    // Noted before the lookup, so a field that is null or has the wrong type is not reported as
    // unknown as well.
    m_Known.emplace(key);
    if (!m_Json->is_object()) {
        return nullptr;
    }
    auto found = m_Json->find(key);
    if (found == m_Json->end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

void JsonSettingsReader::ReadFloat(std::string_view key, float& value, float min, float max) {
    const nlohmann::json* field = Field(key);
    if (field == nullptr) {
        return;
    }
    if (!field->is_number()) {
        Fail(key, fmt::format("expected a number, got {}", Describe(*field)));
        return;
    }
    // The range is checked in double, before narrowing, so a number too large for a float is
    // compared at its real size.
    const double number = field->get<double>();
    if (const std::string problem = RangeProblem(number, min, max); !problem.empty()) {
        Fail(key, fmt::format("{} {}", field->dump(), problem));
        return;
    }
    value = static_cast<float>(number);
}

void JsonSettingsReader::ReadInt(std::string_view key, int& value) {
    const nlohmann::json* field = Field(key);
    if (field == nullptr) {
        return;
    }
    // A number written with a decimal point, such as 5.0, is stored as floating point and refused
    // here.
    if (!field->is_number_integer()) {
        Fail(key, fmt::format("expected an integer, got {}", Describe(*field)));
        return;
    }
    // The library stores unsigned and signed integers separately. Each is compared in its own
    // type, because a huge unsigned value read as signed would turn negative and be misjudged.
    if (field->is_number_unsigned() ? field->get<std::uint64_t>() > std::numeric_limits<int>::max()
                                    : (field->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                       field->get<std::int64_t>() > std::numeric_limits<int>::max())) {
        Fail(key, fmt::format("{} does not fit a 32-bit integer", field->dump()));
        return;
    }
    value = static_cast<int>(field->get<std::int64_t>());
}

void JsonSettingsReader::ReadBool(std::string_view key, bool& value) {
    const nlohmann::json* field = Field(key);
    if (field == nullptr) {
        return;
    }
    if (!field->is_boolean()) {
        Fail(key, fmt::format("expected true or false, got {}", Describe(*field)));
        return;
    }
    value = field->get<bool>();
}

void JsonSettingsReader::ReadVec3(std::string_view key, glm::vec3& value, float min, float max) {
    const nlohmann::json* field = Field(key);
    if (field == nullptr) {
        return;
    }
    if (!field->is_array() || field->size() != 3) {
        Fail(key, fmt::format("expected an array of 3 numbers, got {}", field->dump()));
        return;
    }
    // Filled separately so that a bad third element does not leave `value` half changed.
    glm::vec3 read(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const nlohmann::json& element = (*field)[static_cast<std::size_t>(axis)];
        if (!element.is_number()) {
            Fail(key, fmt::format("element {} is {}, not a number", axis, Describe(element)));
            return;
        }
        const double number = element.get<double>();
        if (const std::string problem = RangeProblem(number, min, max); !problem.empty()) {
            Fail(key, fmt::format("element {} ({}) {}", axis, element.dump(), problem));
            return;
        }
        read[axis] = static_cast<float>(number);
    }
    value = read;
}

void JsonSettingsReader::ReadLayerMask(std::string_view key, LayerMask& value) {
    const nlohmann::json* field = Field(key);
    if (field == nullptr) {
        return;
    }
    if (field->is_number_integer()) {
        // Accepts 0 to 4294967295 as unsigned and down to -2147483648 as signed. For example, -2
        // becomes 0xFFFFFFFE, every layer but layer 0.
        const bool fits = field->is_number_unsigned()
                              ? field->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()
                              : field->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min();
        if (!fits) {
            Fail(key, fmt::format("{} does not fit 32 bits", field->dump()));
            return;
        }
        // A negative mask is the signed spelling of the same bits (-1 is every layer).
        value.SetBits(static_cast<std::uint32_t>(field->get<std::int64_t>()));
        return;
    }
    if (!field->is_array()) {
        Fail(key, fmt::format("expected a bit mask or an array of layers, got {}", Describe(*field)));
        return;
    }
    // Starts empty, so the array lists exactly the layers included: [0, 3] gives bits 1 + 8 = 9,
    // and [] gives no layers.
    LayerMask read = LayerMask::Nothing();
    for (std::size_t index = 0; index < field->size(); ++index) {
        const nlohmann::json& element = (*field)[index];
        // The range has to be checked here, because LayerMask wraps layer numbers and would take
        // 32 as layer 0.
        if (!element.is_number_integer() || element.get<std::int64_t>() < 0 ||
            element.get<std::int64_t>() > 31) {
            Fail(key, fmt::format("element {} is {}, not a layer 0..31", index, Describe(element)));
            return;
        }
        read.Add(element.get<int>());
    }
    value = read;
}

// The result points into the JSON being read, so it is valid only as long as that is. Keys inside
// the nested object are not checked by this reader's Finish; they need a reader of their own.
const nlohmann::json* JsonSettingsReader::ReadObject(std::string_view key) {
    const nlohmann::json* field = Field(key);
    if (field != nullptr && !field->is_object()) {
        Fail(key, fmt::format("expected an object, got {}", Describe(*field)));
        return nullptr;
    }
    return field;
}

bool JsonSettingsReader::Finish() {
    // Names are checked only if nothing failed earlier, so a bad value is reported ahead of a
    // misspelt key.
    if (!Failed() && m_Json->is_object()) {
        for (const auto& item : m_Json->items()) {
            if (m_Known.find(item.key()) == m_Known.end()) {
                *m_Error = fmt::format("unknown field '{}'", FieldPath(item.key()));
                break;
            }
        }
    }
    return !Failed();
}

}  // namespace engine
