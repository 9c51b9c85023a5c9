/*
 * Reads typed fields from one JSON object into the caller's variables and reports the first
 * problem with the path of its field. Each typed reader gets its value from Find, checks kind and
 * range, and writes the output only after every check has passed, so an absent or faulty field
 * leaves the caller's default in place. A failure sets m_Failed, after which Find returns null and
 * the later reads do nothing. A caller can therefore read all its fields in a row and look for an
 * error once at the end.
 */
#include "engine/render/SettingsReader.h"

#include "engine/ui/HexColor.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

// Keeps a large value from flooding the error message: past 40 bytes, the first 37 and three dots
// remain.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        text.resize(37);
        text.append("...");
    }
    return text;
}

bool ReadNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Parsed JSON text has no infinity or NaN, but a value built in code can hold them, and NaN
    // would slip through the range comparisons in Float.
    if (!std::isfinite(number)) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

}  // namespace

// A prefix that isn't empty must end with its separator, because Path simply joins prefix and key:
// "fog." and "density" make "fog.density".
SettingsReader::SettingsReader(const nlohmann::json& json, std::string prefix, std::string& error)
    : m_Json(json), m_Prefix(std::move(prefix)), m_Error(error) {
    if (!m_Json.is_object()) {
        // Drops the separator, so "fog." is reported as "fog". There is no key to name here, which
        // is why the error is written directly and not through Fail.
        std::string where =
            m_Prefix.empty() ? std::string("settings") : m_Prefix.substr(0, m_Prefix.size() - 1);
        m_Failed = true;
        m_Error = where;
        m_Error.append(": expected an object, got ").append(Shown(m_Json));
    }
}

std::string SettingsReader::Path(const char* key) const {
    std::string path = m_Prefix;
    path.append(key);
    return path;
}

void SettingsReader::Fail(const char* key, std::string_view message) {
    // The first failure wins; a later one must not overwrite the message.
    if (m_Failed) {
        return;
    }
    m_Failed = true;
    m_Error = Path(key);
    m_Error.append(": ").append(message);
}

// Null means either absent or already failed, and callers treat both as nothing to read. A JSON
// null that is present is returned like any other value and then fails the caller's type check.
const nlohmann::json* SettingsReader::Find(const char* key) const {
    if (m_Failed) {
        return nullptr;
    }
    auto it = m_Json.find(key);
    return it == m_Json.end() ? nullptr : &*it;
}

void SettingsReader::AllowOnly(std::initializer_list<std::string_view> known) {
    // This also keeps the loop off a value that is not an object, whose iterators throw when asked
    // for a key.
    if (m_Failed) {
        return;
    }
    for (auto it = m_Json.begin(); it != m_Json.end(); ++it) {
        bool found = false;
        for (std::string_view name : known) {
            found = found || name == it.key();
        }
        if (!found) {
            std::string message = "unknown field (expected one of:";
            for (std::string_view name : known) {
                message.append(" ").append(name);
            }
            message.append(")");
            // Stops at the first unknown field, since only one error is kept.
            Fail(it.key().c_str(), message);
            return;
        }
    }
}

void SettingsReader::Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    if (!value->is_boolean()) {
        Fail(key, std::string("expected true or false, got ").append(Shown(*value)));
        return;
    }
    out = value->get<bool>();
}

void SettingsReader::Int(const char* key, int& out, int min, int max) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    // The type test comes first because get throws on values such as strings. The range is
    // compared in 64 bits before narrowing, so 3000000000 is refused and not wrapped. A number
    // written as 5.0 is not an integer here.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max) {
        std::string message = "expected a whole number in ";
        message.append(std::to_string(min)).append("..").append(std::to_string(max));
        message.append(", got ").append(Shown(*value));
        Fail(key, message);
        return;
    }
    out = static_cast<int>(value->get<long long>());
}

void SettingsReader::Mask(const char* key, std::uint32_t& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    if (value->is_number_integer()) {
        const long long number = value->get<long long>();
        // Negative numbers down to the 32-bit minimum are accepted and keep their bit pattern, so
        // -1 sets all 32 bits.
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::uint32_t>::max()) {
            out = static_cast<std::uint32_t>(number);
            return;
        }
    } else if (value->is_array()) {
        std::uint32_t mask = 0;
        bool good = true;
        // Layers [0, 3] give 1 | 8 = 9. Repeated layers change nothing, and an empty array gives
        // the mask 0.
        for (const auto& bit : *value) {
            good = good && bit.is_number_integer() && bit.get<long long>() >= 0 && bit.get<long long>() <= 31;
            // The shift runs only for a bit known to be in 0..31, as shifting by 32 or more is
            // undefined.
            if (good) {
                mask |= 1u << bit.get<int>();
            }
        }
        if (good) {
            out = mask;
            return;
        }
    }
    // Reached by values of another kind as well as by numbers or layers out of range.
    Fail(key, std::string("expected a 32-bit mask or an array of layers 0..31, got ").append(Shown(*value)));
}

void SettingsReader::Float(const char* key, float& out, float min, float max) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    float number = 0.0f;
    // Both limits are inclusive. The number goes to a local first, so `out` is untouched if the
    // range test fails.
    if (!ReadNumber(*value, number) || number < min || number > max) {
        std::string message = "expected a number";
        // The range is named only when the caller narrowed at least one side of it; the full float
        // limits would only add long digits.
        if (min > std::numeric_limits<float>::lowest() || max < std::numeric_limits<float>::max()) {
            message.append(" in ").append(std::to_string(min)).append("..").append(std::to_string(max));
        }
        message.append(", got ").append(Shown(*value));
        Fail(key, message);
        return;
    }
    out = number;
}

void SettingsReader::String(const char* key, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    if (!value->is_string()) {
        Fail(key, std::string("expected a string, got ").append(Shown(*value)));
        return;
    }
    out = value->get<std::string>();
}

void SettingsReader::Vec2(const char* key, glm::vec2& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    glm::vec2 result(0.0f);
    // The size is checked before indexing, because reading past the end of a constant JSON array
    // is undefined.
    if (!value->is_array() || value->size() != 2 || !ReadNumber((*value)[0], result.x) ||
        !ReadNumber((*value)[1], result.y)) {
        Fail(key, std::string("expected [x, y], got ").append(Shown(*value)));
        return;
    }
    out = result;
}

void SettingsReader::Vec3(const char* key, glm::vec3& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    glm::vec3 result(0.0f);
    // A single number fills all three components, so 2 is read as (2, 2, 2).
    if (ReadNumber(*value, result.x)) {
        out = glm::vec3(result.x);
        return;
    }
    if (!value->is_array() || value->size() != 3 || !ReadNumber((*value)[0], result.x) ||
        !ReadNumber((*value)[1], result.y) || !ReadNumber((*value)[2], result.z)) {
        Fail(key, std::string("expected [x, y, z], got ").append(Shown(*value)));
        return;
    }
    out = result;
}

void SettingsReader::Color(const char* key, glm::vec4& out) {
    const nlohmann::json* value = Find(key);
    if (!value) {
        return;
    }
    // Alpha starts at 1, so an array of three is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    glm::vec4 result(1.0f);
    bool good = false;
    if (value->is_string()) {
        good = ParseHtmlColor(value->get<std::string>(), result);
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        good = true;
        for (std::size_t i = 0; i < value->size(); ++i) {
            // Once one component fails, `good` stays false and the rest are not read.
            good = good && ReadNumber((*value)[i], result[static_cast<int>(i)]) &&
                   result[static_cast<int>(i)] >= 0.0f && result[static_cast<int>(i)] <= 1.0f;
        }
    }
    if (!good) {
        Fail(key, std::string("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1, got ")
                      .append(Shown(*value)));
        return;
    }
    out = result;
}

// Null may mean absent, already failed or of the wrong kind, and only the last records a new error
// here. The result points into the JSON and is not a copy.
const nlohmann::json* SettingsReader::Object(const char* key) {
    const nlohmann::json* value = Find(key);
    if (value && !value->is_object()) {
        Fail(key, std::string("expected an object, got ").append(Shown(*value)));
        return nullptr;
    }
    return value;
}

bool SettingsReader::ParseHtmlColor(std::string_view text, glm::vec4& out) {
    // Render settings also take the colour without its '#'.
    std::string written;
    // "FF8000" is parsed as "#FF8000". The empty test comes first because front() on an empty view
    // is undefined.
    if (text.empty() || text.front() != '#') {
        written.append("#");
    }
    written.append(text);
    const std::optional<glm::vec4> colour = ui::HexColor::Parse(written);
    if (!colour) {
        return false;
    }
    // Written only on success, so a failed parse leaves the caller's colour as it was.
    out = *colour;
    return true;
}

}  // namespace engine
