#pragma once

#include "framework/localization/Language.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace framework {

/// Outcome of `Localization::ParseDictionary`; on failure `Message` names the source, line and
/// attribute of every problem.
struct DictionaryParseResult {
    bool Ok = false;
    std::string Message;
    /// Strings added by this parse (0 on failure).
    std::size_t Added = 0;
};

/// The current language and its strings, looked up by key.
///
/// Dictionary data is XML; one document may hold the strings of several languages:
///
///   <?xml version="1.0" encoding="UTF-8"?>
///   <Dictionaries>
///     <Dictionary Language="English">
///       <String Key="Menu.Start" Value="Start" />
///       <String Key="Level.Title" Value="Level {0}" />
///     </Dictionary>
///     <Dictionary Language="ChineseSimplified">
///       <String Key="Menu.Start" Value="开始" />
///     </Dictionary>
///   </Dictionaries>
///
/// `Language` is a name of the `Language` enum. Only the dictionaries of the current language are
/// taken; the others are still checked. `Value` may hold "{0}", "{1}" ... placeholders (write "{{"
/// and "}}" for literal braces, and "&#10;" for a line break, since XML turns raw line breaks in
/// attributes into spaces). Comments and other elements are ignored with a warning.
class Localization {
public:
    /// The device language comes from the OS preferred locales.
    Localization();
    /// The device language comes from these locales, most preferred first.
    explicit Localization(const std::vector<std::string>& preferredLocales);

    /// The device language: the override if one is set, else the first known preferred locale's
    /// language, else Unspecified.
    framework::Language SystemLanguage() const;
    /// Overrides the device language (a --lang option) and makes it the current language;
    /// Unspecified drops the override. Call before dictionaries are parsed.
    void OverrideSystemLanguage(framework::Language language);

    /// The current language; starts as `SystemLanguage()`.
    framework::Language Language() const { return m_Language; }
    /// Changes the current language; Unspecified is refused with a warning. Strings already loaded
    /// stay: parse the dictionaries again for the new language.
    void SetLanguage(framework::Language language);

    /// Adds the strings of the current language's dictionaries in `xmlText`. All or nothing:
    /// malformed XML, a dictionary without Language, or a string without Key or Value fails the
    /// whole text (logged) and adds nothing. A key seen twice keeps its first value, with a warning.
    /// `sourceName` names the text in messages (usually its asset path).
    DictionaryParseResult ParseDictionary(std::string_view xmlText, std::string_view sourceName);

    /// The string of the key; for a missing key the visible placeholder "<NoKey>" + key, logged once
    /// per key.
    std::string GetString(std::string_view key) const;
    /// The string of the key with "{0}", "{1}" ... replaced by the arguments (texts, numbers, bools).
    /// A placeholder without an argument stays as written, with a warning.
    template <class First, class... Rest>
    std::string GetString(std::string_view key, const First& first, const Rest&... rest) const {
        return Format(key, GetString(key), {ToText(first), ToText(rest)...});
    }

    /// True if the key has a string.
    bool HasRawString(std::string_view key) const;
    /// The unformatted string of the key; empty if absent (not logged).
    std::string GetRawString(std::string_view key) const;
    /// Adds a string; false (and nothing changes) if the key already has one.
    bool AddRawString(std::string_view key, std::string_view value);
    /// Removes the key's string; false if it had none.
    bool RemoveRawString(std::string_view key);
    /// Removes every string.
    void RemoveAllRawStrings() { m_Strings.clear(); }
    /// Number of strings.
    std::size_t Count() const { return m_Strings.size(); }

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatText(value);
        } else {
            static_assert(std::is_floating_point_v<T>, "GetString arguments are texts, numbers or bools");
            return DoubleText(static_cast<double>(value));
        }
    }
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    static std::string Format(std::string_view key, std::string_view pattern,
                              const std::vector<std::string>& args);

    framework::Language m_DeviceLanguage = framework::Language::Unspecified;
    framework::Language m_OverrideLanguage = framework::Language::Unspecified;
    framework::Language m_Language = framework::Language::Unspecified;
    std::map<std::string, std::string, std::less<>> m_Strings;
    // Missing keys already reported, so a form redrawn every frame logs once.
    mutable std::set<std::string, std::less<>> m_MissingReported;
};

}  // namespace framework
