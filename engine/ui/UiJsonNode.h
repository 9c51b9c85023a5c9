#pragma once

#include "engine/ui/UiJsonReport.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

/// One value of a layout being read, with its field path, so that every complaint names the asset,
/// the line and the field. The readers leave the output alone when the field is absent, and report
/// and leave it alone when the field is malformed, so one bad field never hides the others.
class UiJsonNode {
public:
    /// A view of `value` at `path`; both must outlive the node, as must the report.
    UiJsonNode(const nlohmann::json& value, std::string path, UiJsonReport& report);

    /// The JSON value itself.
    const nlohmann::json& Value() const { return *m_Value; }
    /// Its field path, e.g. "root.children[0].image".
    const std::string& Path() const { return m_Path; }
    /// Where errors go.
    UiJsonReport& Report() const { return *m_Report; }

    /// Reports a problem with this value.
    void Error(std::string_view message) const;

    /// Reports a problem with one of its members.
    void MemberError(std::string_view key, std::string_view message) const;

    /// True for an object; otherwise reports that one was expected.
    bool ExpectObject() const;

    /// Reports every member not named in `known` as an unknown field.
    void RejectUnknownFields(std::initializer_list<std::string_view> known) const;

    /// The member, or nothing when absent (or when this is not an object).
    std::optional<UiJsonNode> Member(std::string_view key) const;

    /// The path of a member or of an array element.
    std::string MemberPath(std::string_view key) const;
    std::string ElementPath(std::size_t index) const;

    /// true or false.
    void Read(std::string_view key, bool& out) const;
    /// A whole number that fits an int.
    void Read(std::string_view key, int& out) const;
    /// A string.
    void Read(std::string_view key, std::string& out) const;
    /// A number within [min, max].
    void Read(std::string_view key, float& out, float min = -std::numeric_limits<float>::max(),
              float max = std::numeric_limits<float>::max()) const;
    /// [x, y], each within [min, max].
    void Read(std::string_view key, glm::vec2& out, float min = -std::numeric_limits<float>::max(),
              float max = std::numeric_limits<float>::max()) const;
    /// [x, y, z].
    void Read(std::string_view key, glm::vec3& out) const;
    /// [x, y, z, w].
    void Read(std::string_view key, glm::vec4& out) const;
    /// "#RRGGBB" or "#RRGGBBAA".
    void ReadColor(std::string_view key, glm::vec4& out) const;

    /// One of the given names (exact case).
    template <class E>
    void ReadEnum(std::string_view key, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> names) const {
        std::string word;
        if (!ReadWord(key, word)) {
            return;
        }
        for (const auto& [name, value] : names) {
            if (name == word) {
                out = value;
                return;
            }
        }
        std::string allowed;
        for (const auto& entry : names) {
            allowed.append(allowed.empty() ? "" : ", ").append(entry.first);
        }
        std::string message = "'";
        message.append(word).append("' is not one of: ").append(allowed);
        MemberError(key, message);
    }

private:
    bool ReadWord(std::string_view key, std::string& out) const;
    template <int N>
    bool ReadNumbers(std::string_view key, float (&out)[N], float min, float max) const;

    const nlohmann::json* m_Value;
    std::string m_Path;
    UiJsonReport* m_Report;
};

}  // namespace engine::ui
