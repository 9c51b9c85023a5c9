/*
 * Reads typed values out of a parsed JSON tree and reports bad ones under their field path. A
 * reader first asks Member for a child node, which carries the extended path, then checks the type
 * and, for numbers, the range, and writes its output last. The float and vector readers share
 * ReadNumbers, which changes the output as a whole or not at all. Nodes point into the tree and to
 * one common report, so errors from different nodes gather there in reading order.
 */
#include "engine/ui/UiJsonNode.h"

#include "engine/ui/HexColor.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// fmt prints the shortest text that reads back as the same float, so 0.1f appears as 0.1 without a
// tail of digits.
std::string Number(float value) {
    return fmt::format("{}", value);
}

// A value of 1.5 with limits 0.25 and 0.75 gives "1.5 is outside 0.25..0.75".
std::string OutsideMessage(float value, float min, float max) {
    std::string message = Number(value);
    message.append(" is outside ").append(Number(min)).append("..").append(Number(max));
    return message;
}

}  // namespace

UiJsonNode::UiJsonNode(const nlohmann::json& value, std::string path, UiJsonReport& report)
    : m_Value(&value), m_Path(std::move(path)), m_Report(&report) {}

void UiJsonNode::Error(std::string_view message) const {
    m_Report->Error(m_Path, message);
}

void UiJsonNode::MemberError(std::string_view key, std::string_view message) const {
    m_Report->Error(MemberPath(key), message);
}

bool UiJsonNode::ExpectObject() const {
    if (m_Value->is_object()) {
        return true;
    }
    Error("expected an object");
    return false;
}

void UiJsonNode::RejectUnknownFields(std::initializer_list<std::string_view> known) const {
    // Anything but an object has no names to check; the wrong type itself is left for ExpectObject
    // to report.
    if (!m_Value->is_object()) {
        return;
    }
    for (const auto& [key, value] : m_Value->items()) {
        // Names are compared exactly, so a known name in another case is reported too.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            MemberError(key, "unknown field");
        }
    }
}

// A member whose value is null counts as present, so the readers report a wrong type for it
// instead of treating it as left out.
std::optional<UiJsonNode> UiJsonNode::Member(std::string_view key) const {
    if (!m_Value->is_object()) {
        return std::nullopt;
    }
    const auto found = m_Value->find(key);
    if (found == m_Value->end()) {
        return std::nullopt;
    }
    return UiJsonNode(*found, MemberPath(key), *m_Report);
}

std::string UiJsonNode::MemberPath(std::string_view key) const {
    std::string path = m_Path;
    // The document has the empty path, so its members get no leading dot: "root" first, then
    // "root.image".
    if (!path.empty()) {
        path.push_back('.');
    }
    path.append(key);
    return path;
}

std::string UiJsonNode::ElementPath(std::size_t index) const {
    std::string path = m_Path;
    path.append("[").append(std::to_string(index)).append("]");
    return path;
}

void UiJsonNode::Read(std::string_view key, bool& out) const {
    const auto member = Member(key);
    if (!member) {
        return;
    }
    if (!member->Value().is_boolean()) {
        member->Error("expected true or false");
        return;
    }
    out = member->Value().get<bool>();
}

void UiJsonNode::Read(std::string_view key, int& out) const {
    const auto member = Member(key);
    if (!member) {
        return;
    }
    const nlohmann::json& value = member->Value();
    // The range is tested in 64 bits before narrowing, so 3000000000 is refused and not wrapped.
    // 2.0 is refused as well, because the parser stores it as a floating-point number.
    if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        member->Error("expected a whole number");
        return;
    }
    out = value.get<int>();
}

void UiJsonNode::Read(std::string_view key, std::string& out) const {
    const auto member = Member(key);
    if (!member) {
        return;
    }
    if (!member->Value().is_string()) {
        member->Error("expected a string");
        return;
    }
    out = member->Value().get<std::string>();
}

void UiJsonNode::Read(std::string_view key, float& out, float min, float max) const {
    // An array of one lets a single number go through the same reader as the vectors.
    float value[1] = {out};
    if (ReadNumbers<1>(key, value, min, max)) {
        out = value[0];
    }
}

void UiJsonNode::Read(std::string_view key, glm::vec2& out, float min, float max) const {
    float value[2] = {out.x, out.y};
    if (ReadNumbers<2>(key, value, min, max)) {
        out = {value[0], value[1]};
    }
}

void UiJsonNode::Read(std::string_view key, glm::vec3& out) const {
    float value[3] = {out.x, out.y, out.z};
    // The limits are the ends of the float range, so 1e300, finite as a double but not as a float,
    // is still refused.
    if (ReadNumbers<3>(key, value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max())) {
        out = {value[0], value[1], value[2]};
    }
}

void UiJsonNode::Read(std::string_view key, glm::vec4& out) const {
    float value[4] = {out.x, out.y, out.z, out.w};
    if (ReadNumbers<4>(key, value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max())) {
        out = {value[0], value[1], value[2], value[3]};
    }
}

void UiJsonNode::ReadColor(std::string_view key, glm::vec4& out) const {
    const auto member = Member(key);
    if (!member) {
        return;
    }
    const nlohmann::json& value = member->Value();
    // A value that is not a string and a string that does not parse as a colour both end in the
    // same message.
    const auto color = value.is_string() ? HexColor::Parse(value.get<std::string>()) : std::nullopt;
    if (!color) {
        member->Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    out = *color;
}

// The result tells ReadEnum whether there is a word to compare. Without it, an absent field would
// look like an empty word and be reported as a wrong name.
bool UiJsonNode::ReadWord(std::string_view key, std::string& out) const {
    const auto member = Member(key);
    if (!member) {
        return false;
    }
    if (!member->Value().is_string()) {
        member->Error("expected a string");
        return false;
    }
    out = member->Value().get<std::string>();
    return true;
}

// The definition can stay in this source file because only the readers above use it, with N from 1
// to 4.
template <int N>
bool UiJsonNode::ReadNumbers(std::string_view key, float (&out)[N], float min, float max) const {
    const auto member = Member(key);
    if (!member) {
        return false;
    }
    const nlohmann::json& value = member->Value();
    // NaN has to be caught here: both range comparisons below are false for it, so it would pass
    // them.
    const auto isFinite = [](const nlohmann::json& number) {
        return number.is_number() && std::isfinite(number.get<double>());
    };
    if constexpr (N == 1) {
        if (!isFinite(value)) {
            member->Error("expected a number");
            return false;
        }
        const float number = value.get<float>();
        if (number < min || number > max) {
            member->Error(OutsideMessage(number, min, max));
            return false;
        }
        out[0] = number;
        return true;
    } else {
        // The length must match exactly, so [1, 2, 3] is refused for a vec2 and not cut short.
        if (!value.is_array() || value.size() != N || !std::all_of(value.begin(), value.end(), isFinite)) {
            std::string message = "expected ";
            message.append(std::to_string(N)).append(" numbers in brackets");
            member->Error(message);
            return false;
        }
        // Collected apart from the output, so a bad later element leaves the earlier ones
        // unwritten. With limits 0 and 1, [0.5, 7] is reported at element [1], and both old values
        // stay.
        float numbers[N];
        for (int i = 0; i < N; ++i) {
            numbers[i] = value[static_cast<std::size_t>(i)].get<float>();
            if (numbers[i] < min || numbers[i] > max) {
                m_Report->Error(member->ElementPath(static_cast<std::size_t>(i)),
                                OutsideMessage(numbers[i], min, max));
                return false;
            }
        }
        std::copy(numbers, numbers + N, out);
        return true;
    }
}

}  // namespace engine::ui
