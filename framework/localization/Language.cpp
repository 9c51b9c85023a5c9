/*
 * Converts between Language values, their names and platform locale strings, all driven by one
 * constant table searched from top to bottom. A locale is cut into lowercase subtags, and the
 * first one is matched against the codes in the table; Chinese branches off earlier, because its
 * later subtags decide the result. For a list of locales, the first that gives a known language
 * wins.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace framework {
namespace {

struct LanguageInfo {
    Language m_Language;
    // Used for output and for parsing alike, so changing a name here also changes which text
    // TryParseLanguage accepts.
    std::string_view m_Name;
    // ISO 639 codes that locales use for it; some platforms still report the withdrawn ones
    // ("iw" for Hebrew, "in" for Indonesian).
    std::array<std::string_view, 3> m_Codes;
};

// Chinese is absent from the codes: its variant depends on script and region.
constexpr LanguageInfo Languages[] = {
    {Language::Unspecified, "Unspecified", {}},
    {Language::Arabic, "Arabic", {"ar"}},
    {Language::ChineseSimplified, "ChineseSimplified", {}},
    {Language::ChineseTraditional, "ChineseTraditional", {}},
    {Language::Czech, "Czech", {"cs"}},
    {Language::Danish, "Danish", {"da"}},
    {Language::Dutch, "Dutch", {"nl"}},
    {Language::English, "English", {"en"}},
    {Language::Finnish, "Finnish", {"fi"}},
    {Language::French, "French", {"fr"}},
    {Language::German, "German", {"de"}},
    {Language::Greek, "Greek", {"el"}},
    {Language::Hebrew, "Hebrew", {"he", "iw"}},
    {Language::Hindi, "Hindi", {"hi"}},
    {Language::Hungarian, "Hungarian", {"hu"}},
    {Language::Indonesian, "Indonesian", {"id", "in"}},
    {Language::Italian, "Italian", {"it"}},
    {Language::Japanese, "Japanese", {"ja"}},
    {Language::Korean, "Korean", {"ko"}},
    {Language::Malay, "Malay", {"ms"}},
    {Language::Norwegian, "Norwegian", {"nb", "nn", "no"}},
    {Language::Polish, "Polish", {"pl"}},
    {Language::Portuguese, "Portuguese", {"pt"}},
    {Language::Romanian, "Romanian", {"ro"}},
    {Language::Russian, "Russian", {"ru"}},
    {Language::Spanish, "Spanish", {"es"}},
    {Language::Swedish, "Swedish", {"sv"}},
    {Language::Thai, "Thai", {"th"}},
    {Language::Turkish, "Turkish", {"tr"}},
    {Language::Ukrainian, "Ukrainian", {"uk"}},
    {Language::Vietnamese, "Vietnamese", {"vi"}},
};

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects lowercase subtags without the language code. Script is searched for in a full pass
// before region, so {"hans", "hk"} gives Simplified although "hk" alone gives Traditional; with
// neither, as for plain "zh", the result is Simplified.
Language ChineseVariant(const std::vector<std::string>& subtags) {
    for (const std::string& subtag : subtags) {
        if (subtag == "hant") {
            return Language::ChineseTraditional;
        }
        if (subtag == "hans") {
            return Language::ChineseSimplified;
        }
    }
    for (const std::string& subtag : subtags) {
        if (subtag == "tw" || subtag == "hk" || subtag == "mo") {
            return Language::ChineseTraditional;
        }
    }
    return Language::ChineseSimplified;
}

}  // namespace

std::string_view LanguageToName(Language language) {
    for (const LanguageInfo& info : Languages) {
        if (info.m_Language == language) {
            return info.m_Name;
        }
    }
    return "Unspecified";
}

// The match is exact and case-sensitive: "english" gives nullopt. "Unspecified" is a row of the
// table, so it parses successfully and differs from a failed parse.
std::optional<Language> TryParseLanguage(std::string_view name) {
    for (const LanguageInfo& info : Languages) {
        if (info.m_Name == name) {
            return info.m_Language;
        }
    }
    return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
    // "zh-Hant-HK.UTF-8@euro" -> subtags {"zh", "hant", "hk"}.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> subtags;
    while (!locale.empty()) {
        std::size_t separator = locale.find_first_of("_-");
        subtags.push_back(Lower(locale.substr(0, separator)));
        // Without a separator the whole rest is consumed, which ends the loop; otherwise the
        // separator goes too, so "en_" yields just {"en"}.
        locale.remove_prefix(separator == std::string_view::npos ? locale.size() : separator + 1);
    }
    // Reached by an empty locale and by one that starts with "." or "@", where the cut above
    // leaves nothing.
    if (subtags.empty()) {
        return Language::Unspecified;
    }
    const std::string& code = subtags.front();
    // Unused slots of m_Codes are empty views, so an empty code, as from "_US", would otherwise
    // match a row by its padding.
    if (code.empty()) {
        return Language::Unspecified;
    }
    if (code == "zh") {
        return ChineseVariant({subtags.begin() + 1, subtags.end()});
    }
    for (const LanguageInfo& info : Languages) {
        if (std::find(info.m_Codes.begin(), info.m_Codes.end(), code) != info.m_Codes.end()) {
            return info.m_Language;
        }
    }
    return Language::Unspecified;
}

// Earlier entries take precedence: {"xx", "fr_FR", "de"} skips "xx", which no row lists, and
// returns French.
Language LanguageFromLocales(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        if (Language language = LanguageFromLocale(locale); language != Language::Unspecified) {
            return language;
        }
    }
    return Language::Unspecified;
}

}  // namespace framework
