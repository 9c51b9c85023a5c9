#include "framework/localization/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::Language;

TEST(Language, EveryLanguageNameParsesBackToItself) {
    for (int value = static_cast<int>(Language::Unspecified); value <= static_cast<int>(Language::Vietnamese);
         ++value) {
        const auto language = static_cast<Language>(value);
        const std::string_view name = framework::LanguageToName(language);
        EXPECT_EQ(framework::TryParseLanguage(name), language) << name;
    }
    EXPECT_EQ(framework::LanguageToName(Language::ChineseSimplified), "ChineseSimplified");
}

TEST(Language, OnlyExactNamesParse) {
    for (const char* name : {"", "english", "ENGLISH", " English", "English ", "Klingon", "en", "zh_CN"}) {
        EXPECT_EQ(framework::TryParseLanguage(name), std::nullopt) << "'" << name << "'";
    }
}

TEST(Language, LocalesMapToLanguages) {
    struct Case {
        const char* m_Locale;
        Language m_Language;
    };
    // locale as a platform reports it, language it means
    const Case cases[] = {
        {"zh_CN", Language::ChineseSimplified},         // mainland
        {"zh_SG", Language::ChineseSimplified},         // Singapore
        {"zh_Hans", Language::ChineseSimplified},       // script only
        {"zh", Language::ChineseSimplified},            // no region or script
        {"zh_TW", Language::ChineseTraditional},        // Taiwan
        {"zh_HK", Language::ChineseTraditional},        // Hong Kong
        {"zh_MO", Language::ChineseTraditional},        // Macau
        {"zh_Hant", Language::ChineseTraditional},      // script only
        {"zh-Hant-HK", Language::ChineseTraditional},   // BCP 47 form with dashes
        {"zh_Hans_HK", Language::ChineseSimplified},    // script wins over region
        {"zh_TW.UTF-8", Language::ChineseTraditional},  // POSIX encoding suffix
        {"ZH_tw", Language::ChineseTraditional},        // case does not matter
        {"en_US", Language::English},                   // any English region
        {"en_GB", Language::English},                   //
        {"en", Language::English},                      // no region
        {"fr_CA@euro", Language::French},               // modifier suffix
        {"pt_BR", Language::Portuguese},                // one Portuguese
        {"iw_IL", Language::Hebrew},                    // withdrawn code still reported by Android
        {"in_ID", Language::Indonesian},                // withdrawn code still reported by Android
        {"nb_NO", Language::Norwegian},                 // Bokmal
        {"xx_YY", Language::Unspecified},               // unknown language
        {"C", Language::Unspecified},                   // the POSIX default names no language
        {"", Language::Unspecified},                    // nothing reported
        {"_TW", Language::Unspecified},                 // region without language
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framework::LanguageFromLocale(c.m_Locale), c.m_Language) << c.m_Locale;
    }
}

TEST(Language, FirstKnownPreferredLocaleWins) {
    EXPECT_EQ(framework::LanguageFromLocales({"xx_YY", "zh_TW", "en_US"}), Language::ChineseTraditional);
    EXPECT_EQ(framework::LanguageFromLocales({"de_DE", "en_US"}), Language::German);
    EXPECT_EQ(framework::LanguageFromLocales({}), Language::Unspecified);
}

}  // namespace
