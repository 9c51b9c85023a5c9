#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// A language of the game's dictionaries. The enumerator names are the names written in settings
/// and dictionary files ("English", "ChineseSimplified"); the numbers are not persisted.
enum class Language {
    Unspecified,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The enumerator's name ("ChineseSimplified"); "Unspecified" for values outside the enum.
std::string_view LanguageToName(Language language);

/// The language of that exact (case-sensitive) name; nullopt for anything else. "Unspecified"
/// parses, so a stored value round-trips.
std::optional<Language> TryParseLanguage(std::string_view name);

/// The language of one locale: "zh_TW", "zh-Hant-HK", "en_US.UTF-8", "fr". Chinese follows its
/// script (Hans, Hant) if given, else its region (TW, HK, MO traditional), else simplified. Unknown
/// or empty locales give Unspecified.
Language LanguageFromLocale(std::string_view locale);

/// The first of the preferred locales (most preferred first) whose language is known, else
/// Unspecified.
Language LanguageFromLocales(const std::vector<std::string>& locales);

}  // namespace framework
