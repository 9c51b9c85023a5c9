#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Reads the fields of one JSON object into a settings struct, keeping the first problem as a message
/// that names the field by its full path ("material.color: ..."). Missing fields keep their defaults;
/// unknown fields are errors, since they are almost always typos in an asset. After the first error
/// every further read does nothing, so a loader can read all its fields and check Ok() once.
class SettingsReader {
public:
    /// `prefix` is prepended to field names in messages ("" at the top, "material." below).
    SettingsReader(const nlohmann::json& json, std::string prefix, std::string& error);

    /// True while no error has been met.
    bool Ok() const { return !m_Failed; }

    /// Fails unless every key of the object is one of `known`.
    void AllowOnly(std::initializer_list<std::string_view> known);

    void Bool(const char* key, bool& out);
    void Int(const char* key, int& out, int min, int max);
    /// A 32-bit mask: a number (signed or unsigned 32-bit) or an array of bit indices 0..31.
    void Mask(const char* key, std::uint32_t& out);
    void Float(const char* key, float& out, float min, float max);
    void String(const char* key, std::string& out);
    /// [x, y].
    void Vec2(const char* key, glm::vec2& out);
    /// [x, y, z]; a single number sets all three.
    void Vec3(const char* key, glm::vec3& out);
    /// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components in 0..1.
    void Color(const char* key, glm::vec4& out);

    /// The object under `key`, or null when absent; a present non-object is an error.
    const nlohmann::json* Object(const char* key);

    /// Reads the object under `key` (if present) with a nested reader whose messages say "key.field".
    template <class Read>
    void Nested(const char* key, Read&& read) {
        const nlohmann::json* value = Object(key);
        if (!value) {
            return;
        }
        SettingsReader child(*value, Path(key).append("."), m_Error);
        read(child);
        m_Failed = m_Failed || !child.Ok();
    }

    /// Reads each object of the array under `key` (if present) with a nested reader ("key[2].field").
    template <class Read>
    void Each(const char* key, Read&& read) {
        const nlohmann::json* value = Find(key);
        if (!value) {
            return;
        }
        if (!value->is_array()) {
            Fail(key, "expected an array");
            return;
        }
        for (std::size_t i = 0; i < value->size() && !m_Failed; ++i) {
            SettingsReader child((*value)[i], Path(key).append("[").append(std::to_string(i)).append("]."),
                                 m_Error);
            read(child);
            m_Failed = !child.Ok();
        }
    }

    /// A name from `names` (exact match), stored as its value.
    template <class E, std::size_t N>
    void Enum(const char* key, E& out, const std::array<std::pair<std::string_view, E>, N>& names) {
        const nlohmann::json* value = Find(key);
        if (!value) {
            return;
        }
        if (value->is_string()) {
            for (const auto& [name, option] : names) {
                if (name == value->template get<std::string>()) {
                    out = option;
                    return;
                }
            }
        }
        std::string message = "expected one of";
        for (const auto& entry : names) {
            message.append(" \"").append(entry.first).append("\"");
        }
        message.append(", got ").append(value->dump());
        Fail(key, message);
    }

    /// The full name of a field, for nested readers and messages.
    std::string Path(const char* key) const;

    /// Records a problem with a field (first one wins).
    void Fail(const char* key, std::string_view message);

    /// Parses an HTML colour string "#RRGGBB" or "#RRGGBBAA" (leading '#' optional) into 0..1
    /// components; opaque when no alpha is given. False on anything else.
    static bool ParseHtmlColor(std::string_view text, glm::vec4& out);

private:
    const nlohmann::json* Find(const char* key) const;

    const nlohmann::json& m_Json;
    std::string m_Prefix;
    std::string& m_Error;
    bool m_Failed = false;
};

}  // namespace engine
