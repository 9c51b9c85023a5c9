/*
 * Keeps the strings of the current language by key, fills them from XML dictionaries and turns a
 * key plus arguments into display text. ParseDictionary gathers accepted entries in a local map
 * and moves them into m_Strings only after the whole text was checked without an error, so a
 * failed text leaves the table as it was. What a parse takes depends on the language set at that
 * moment and on the strings already loaded. A lookup with arguments hands the found string to
 * Format as the pattern, together with the arguments already turned into text.
 */
#include "framework/localization/Localization.h"

#include "engine/platform/Locale.h"

#include <pugixml.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace framework {
namespace {

struct TextPosition {
    std::size_t m_Line = 1;
    std::size_t m_Column = 1;
};

// pugixml reports byte offsets; people read lines and columns (1-based, columns in bytes).
TextPosition PositionOf(std::string_view text, std::ptrdiff_t offset) {
    TextPosition position;
    if (offset < 0) {
        return position;
    }
    std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
    position.m_Line += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    position.m_Column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return position;
}

// to_chars without a precision writes the fewest digits that read back as the same value, and it
// ignores the C locale, so the decimal separator is a point on every device.
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Collects the problems of one parse, each prefixed with the source and line.
class Problems {
public:
    // Holds views only, so the source name and the text must outlive this object.
    Problems(std::string_view source, std::string_view text) : m_Source(source), m_Text(text) {}

    // Counts from the start of the text on each call. A tag spread over several lines is reported
    // at the line where its element starts, even when the attribute at fault stands further down.
    std::size_t LineOf(const pugi::xml_node& node) const {
        return PositionOf(m_Text, node.offset_debug()).m_Line;
    }
    std::string Where(const pugi::xml_node& node, std::string_view attribute) const {
        std::string where = std::string(m_Source) + ": line " + std::to_string(LineOf(node));
        if (!attribute.empty()) {
            where += ", attribute " + std::string(attribute);
        }
        return where;
    }
    // One recorded error is enough to fail the parse, but checking goes on so that the message
    // lists them all, one per line. Warnings are logged at once and do not affect the result.
    void Error(std::string message) { m_Errors += (m_Errors.empty() ? "" : "\n") + message; }
    void Warn(const std::string& message) const { spdlog::warn("{}", message); }
    const std::string& Errors() const { return m_Errors; }

private:
    std::string_view m_Source;
    std::string_view m_Text;
    std::string m_Errors;
};

struct PendingString {
    std::string m_Value;
    std::size_t m_Line = 0;
};

}  // namespace

Localization::Localization() : Localization(engine::platform::PreferredLocales()) {}

// m_Language copies m_DeviceLanguage, which works because m_DeviceLanguage is declared first in
// the class and so is initialised first.
Localization::Localization(const std::vector<std::string>& preferredLocales)
    : m_DeviceLanguage(LanguageFromLocales(preferredLocales)), m_Language(m_DeviceLanguage) {}

framework::Language Localization::SystemLanguage() const {
    return m_OverrideLanguage != framework::Language::Unspecified ? m_OverrideLanguage : m_DeviceLanguage;
}

// This also discards a language chosen with SetLanguage. Dropping the override when the device
// language is unknown makes the current language Unspecified, a state that SetLanguage itself
// refuses.
void Localization::OverrideSystemLanguage(framework::Language language) {
    m_OverrideLanguage = language;
    m_Language = SystemLanguage();
}

void Localization::SetLanguage(framework::Language language) {
    if (language == framework::Language::Unspecified) {
        spdlog::warn("the current language cannot be set to Unspecified; it stays {}",
                     LanguageToName(m_Language));
        return;
    }
    m_Language = language;
}

DictionaryParseResult Localization::ParseDictionary(std::string_view xmlText, std::string_view sourceName) {
    const std::string source(sourceName);
    Problems problems(sourceName, xmlText);

    // 1. Well-formed XML with the <Dictionaries> root.
    pugi::xml_document document;
    // load_buffer parses a copy, so xmlText stays unchanged and can still be used to count lines.
    pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        TextPosition at = PositionOf(xmlText, parsed.offset);
        std::string message = source + ": line " + std::to_string(at.m_Line) + ", column " +
                              std::to_string(at.m_Column) + ": malformed XML: " + parsed.description();
        spdlog::error("dictionary {} was not loaded:\n{}", source, message);
        return {false, message, 0};
    }
    pugi::xml_node root = document.document_element();
    // A wrong root is recorded without returning, so problems further down appear in the same
    // message.
    if (std::string_view(root.name()) != "Dictionaries") {
        problems.Error(problems.Where(root, {}) + ": the root element is <" + root.name() +
                       ">, expected <Dictionaries>");
    }

    // 2. Check every dictionary, keep the strings of the current language.
    std::map<std::string, PendingString, std::less<>> pending;
    bool matched = false;
    for (pugi::xml_node dictionary : root.children()) {
        if (dictionary.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(dictionary.name()) != "Dictionary") {
            problems.Warn(problems.Where(dictionary, {}) + ": unexpected element <" + dictionary.name() +
                          "> ignored");
            continue;
        }
        pugi::xml_attribute languageAttribute = dictionary.attribute("Language");
        std::optional<framework::Language> language;
        if (!languageAttribute) {
            problems.Error(problems.Where(dictionary, "Language") + ": missing");
        } else if (language = TryParseLanguage(languageAttribute.value()); !language) {
            problems.Warn(problems.Where(dictionary, "Language") + ": unknown language '" +
                          languageAttribute.value() + "'; dictionary skipped");
        }
        // An empty optional never equals a language, so a dictionary whose Language is missing or
        // unknown contributes no strings. Its entries are still checked below, and an error in one
        // of them fails the whole text.
        const bool current = language == m_Language;
        matched = matched || current;

        // Duplicates are told apart per dictionary language: every dictionary is checked, but only
        // the current language's keys are kept.
        std::map<std::string, std::size_t, std::less<>> seen;
        for (pugi::xml_node entry : dictionary.children()) {
            if (entry.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(entry.name()) != "String") {
                problems.Warn(problems.Where(entry, {}) + ": unexpected element <" + entry.name() +
                              "> ignored");
                continue;
            }
            pugi::xml_attribute key = entry.attribute("Key");
            pugi::xml_attribute value = entry.attribute("Value");
            // A missing attribute also reads as "", so its presence is tested before its content
            // to report the two cases apart.
            if (!key) {
                problems.Error(problems.Where(entry, "Key") + ": missing");
                continue;
            }
            if (std::string_view(key.value()).empty()) {
                problems.Error(problems.Where(entry, "Key") + ": empty");
                continue;
            }
            // Only a missing Value is an error; Value="" is accepted and stored as an empty
            // string.
            if (!value) {
                problems.Error(problems.Where(entry, "Value") + ": missing for key '" + key.value() + "'");
                continue;
            }
            const std::size_t line = problems.LineOf(entry);
            if (auto first = seen.find(std::string_view(key.value())); first != seen.end()) {
                problems.Warn(problems.Where(entry, "Key") + ": duplicate key '" + key.value() +
                              "', first at line " + std::to_string(first->second) + "; keeping the first");
                continue;
            }
            seen.emplace(key.value(), line);
            if (!current) {
                continue;
            }
            // Across dictionaries of the same language (in this text or loaded before) the first wins too.
            if (pending.count(std::string_view(key.value())) != 0 || HasRawString(key.value())) {
                // Parsing the same text twice in a row brings each string it added here, so the
                // second parse succeeds with Added 0.
                problems.Warn(problems.Where(entry, "Key") + ": key '" + key.value() +
                              "' already has a string; keeping the first");
                continue;
            }
            pending.emplace(key.value(), PendingString{value.value(), line});
        }
    }

    if (!problems.Errors().empty()) {
        spdlog::error("dictionary {} was not loaded:\n{}", source, problems.Errors());
        return {false, problems.Errors(), 0};
    }
    // Only a warning: the parse still succeeds with Added 0. A matching dictionary without entries
    // counts as matched.
    if (!matched) {
        spdlog::warn("dictionary {} has no strings for the current language {}", source,
                     LanguageToName(m_Language));
    }
    // Keys that m_Strings already held were left out above, so each emplace inserts and
    // pending.size() is the exact number added. Moving the values out does not change that size.
    for (auto& [key, entry] : pending) {
        m_Strings.emplace(key, std::move(entry.m_Value));
    }
    return {true, {}, pending.size()};
}

std::string Localization::GetString(std::string_view key) const {
    if (auto it = m_Strings.find(key); it != m_Strings.end()) {
        return it->second;
    }
    // insert reports whether the key is new to the set, which limits the warning to once per key.
    // The set is not cleared when the language or the strings change.
    if (m_MissingReported.insert(std::string(key)).second) {
        spdlog::warn("no localized string for key '{}' in {}", key, LanguageToName(m_Language));
    }
    return "<NoKey>" + std::string(key);
}

bool Localization::HasRawString(std::string_view key) const {
    return m_Strings.find(key) != m_Strings.end();
}

// An absent key and a key with an empty string give the same result; HasRawString tells them
// apart.
std::string Localization::GetRawString(std::string_view key) const {
    auto it = m_Strings.find(key);
    return it != m_Strings.end() ? it->second : std::string();
}

bool Localization::AddRawString(std::string_view key, std::string_view value) {
    return m_Strings.emplace(std::string(key), std::string(value)).second;
}

bool Localization::RemoveRawString(std::string_view key) {
    // The map's transparent comparison lets find take the view without building a std::string;
    // erasing then goes through the iterator.
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) {
        return false;
    }
    m_Strings.erase(it);
    return true;
}

// Formatting as float matters: 0.1f gives "0.1", while the same value widened to double would give
// "0.10000000149011612".
std::string Localization::FloatText(float value) {
    return ShortestText(value);
}

std::string Localization::DoubleText(double value) {
    return ShortestText(value);
}

// One pass from left to right: "Level {0} {{x}}" with the argument "7" gives "Level 7 {x}".
// Inserted arguments are not scanned again, so an argument that itself contains "{1}" appears
// literally.
std::string Localization::Format(std::string_view key, std::string_view pattern,
                                 const std::vector<std::string>& args) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += c;
            ++i;
            continue;
        }
        if (c != '{') {
            text += c;
            continue;
        }
        // "{N}": anything else after a brace is kept as written.
        std::size_t close = pattern.find('}', i + 1);
        std::size_t index = 0;
        std::string_view digits =
            close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
        // The whole text between the braces must be a number: "{}", "{-1}", "{ 0}", "{0x}" and
        // numbers too large for size_t are no placeholders. Only the brace is copied then and
        // scanning resumes right after it, so the "{0}" inside "{a{0}" is still replaced.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            text += c;
            continue;
        }
        if (index < args.size()) {
            text += args[index];
        } else {
            spdlog::warn("localized string '{}' uses {{{}}} but only {} arguments were given", key, index,
                         args.size());
            text += pattern.substr(i, close - i + 1);
        }
        // Continues at the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return text;
}

}  // namespace framework
