#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads the fields of one JSON object for the asset parsers, keeping the dotted path of every value
/// so that each complaint names the field ("tracks[0].rotation[2].euler"). Every failure throws a
/// JsonFieldError. Fields are looked up by the getters; `RejectUnknown()` then refuses any field that
/// no getter asked for, so a misspelt key is an error rather than a silently ignored default.
/// The reader refers to `json`, which must outlive it.
class JsonObjectReader {
public:
    /// Reads `json` found at `path` ("" for the document itself); throws unless it is an object.
    JsonObjectReader(const nlohmann::json& json, std::string path);

    /// The path of this object.
    const std::string& Path() const { return m_Path; }

    /// The path of one of this object's fields.
    std::string FieldPath(std::string_view key) const { return Join(m_Path, key); }

    /// The field, or null when absent (a JSON null counts as absent).
    const nlohmann::json* Find(std::string_view key);
    /// The field; throws when absent.
    const nlohmann::json& Require(std::string_view key);
    /// Marks a field as known without reading it.
    void Allow(std::string_view key);
    /// True when the field is present and not null (it also becomes known).
    bool Has(std::string_view key) { return Find(key) != nullptr; }

    /// A finite number; throws when absent.
    float RequireFloat(std::string_view key);
    /// A finite number, or `fallback` when absent.
    float OptionalFloat(std::string_view key, float fallback);
    /// A whole number; throws when absent.
    int RequireInt(std::string_view key);
    /// A whole number, or `fallback` when absent.
    int OptionalInt(std::string_view key, int fallback);
    /// A boolean, or `fallback` when absent.
    bool OptionalBool(std::string_view key, bool fallback);
    /// A string; throws when absent.
    std::string RequireString(std::string_view key);
    /// A string, or `fallback` when absent.
    std::string OptionalString(std::string_view key, std::string fallback);

    /// Throws naming the first field that no getter asked for.
    void RejectUnknown() const;

    /// `path` + "." + `key` (just `key` at the root).
    static std::string Join(const std::string& path, std::string_view key);
    /// `path` + "[index]".
    static std::string Index(const std::string& path, std::size_t index);

    /// A finite number at `path`.
    static float ToFloat(const nlohmann::json& value, const std::string& path);
    /// A whole number at `path` that fits an int.
    static int ToInt(const nlohmann::json& value, const std::string& path);
    /// A string at `path`.
    static std::string ToString(const nlohmann::json& value, const std::string& path);
    /// An array at `path`.
    static const nlohmann::json& ToArray(const nlohmann::json& value, const std::string& path);
    /// An array of exactly three finite numbers.
    static glm::vec3 ToVec3(const nlohmann::json& value, const std::string& path);
    /// An array of exactly four finite numbers.
    static glm::vec4 ToVec4(const nlohmann::json& value, const std::string& path);

private:
    const nlohmann::json& m_Json;
    std::string m_Path;
    std::vector<std::string> m_Known;
};

}  // namespace engine
