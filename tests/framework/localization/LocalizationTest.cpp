/*
 * Checks how a localization object picks its language, loads strings from XML dictionaries and
 * fills placeholders in them. The language comes from the list of device locales, an override or
 * an explicit choice, and it has to be set before parsing because only strings of the current
 * language are taken. Most tests build their own object, feed it a dictionary or raw strings, and
 * compare the returned text. Captured log lines show that problems are reported with their
 * position, and that a repeated lookup of a missing key is reported only once.
 */
#include "framework/localization/Localization.h"
#include "tests/framework/setting/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using framework::Language;
using framework::Localization;
using tervane::test::CapturedLog;

// English has three strings and ChineseSimplified one, and the expected counts below rely on that.
// Reward uses its placeholders out of order, which shows that they are filled by number and not by
// position. It also holds an XML entity that must come back as a plain ampersand.
constexpr const char* DefaultDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <!-- comments are fine -->
  <Dictionary Language="English">
    <String Key="Menu.Start" Value="Start" />
    <String Key="Level.Title" Value="Level {0}" />
    <String Key="Reward" Value="{1} x {0} = {2} &amp; more" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Menu.Start" Value="开始" />
  </Dictionary>
</Dictionaries>
)";

TEST(Localization, StartsAtTheDeviceLanguageWhichAnOverrideReplaces) {
    Localization localization(std::vector<std::string>{"zh_TW", "en_US"});
    EXPECT_EQ(localization.SystemLanguage(), Language::ChineseTraditional);
    EXPECT_EQ(localization.Language(), Language::ChineseTraditional);

    localization.OverrideSystemLanguage(Language::French);
    EXPECT_EQ(localization.SystemLanguage(), Language::French);
    EXPECT_EQ(localization.Language(), Language::French);

    // Unspecified takes the override away, so the language derived from zh_TW shows through again.
    localization.OverrideSystemLanguage(Language::Unspecified);
    EXPECT_EQ(localization.SystemLanguage(), Language::ChineseTraditional);
}

TEST(Localization, UnspecifiedCannotBecomeTheCurrentLanguage) {
    CapturedLog log;
    Localization localization(std::vector<std::string>{"en_US"});
    localization.SetLanguage(Language::ChineseSimplified);
    localization.SetLanguage(Language::Unspecified);
    EXPECT_EQ(localization.Language(), Language::ChineseSimplified);
    // Only the refused Unspecified logs a line; the accepted change before it is silent.
    EXPECT_EQ(log.Count(), 1u);
}

TEST(Localization, DictionaryGivesOnlyTheCurrentLanguagesStrings) {
    struct Case {
        Language m_Language;
        const char* m_Start;  // GetString("Menu.Start")
        std::size_t m_Count;  // strings taken
    };
    // current language, the start button's text, how many strings
    const Case cases[] = {
        {Language::English, "Start", 3},             // the first dictionary
        {Language::ChineseSimplified, "开始", 1},    // the second, not merged with the first
        {Language::German, "<NoKey>Menu.Start", 0},  // no dictionary for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(framework::LanguageToName(c.m_Language)));
        CapturedLog log;
        // With no locales, the current language can come only from the SetLanguage call below.
        // That call has to precede ParseDictionary, which chooses the strings by the current
        // language.
        Localization localization(std::vector<std::string>{});
        localization.SetLanguage(c.m_Language);
        auto parsed = localization.ParseDictionary(DefaultDictionary, "Default.xml");
        // A document without a dictionary for the current language still parses successfully. For
        // German the result is Ok with nothing added.
        ASSERT_TRUE(parsed.Ok) << parsed.Message;
        EXPECT_EQ(parsed.Added, c.m_Count);
        EXPECT_EQ(localization.Count(), c.m_Count);
        EXPECT_EQ(localization.GetString("Menu.Start"), c.m_Start);
    }
}

TEST(Localization, PlaceholdersTakeTheArguments) {
    Localization localization(std::vector<std::string>{"en"});
    ASSERT_TRUE(localization.ParseDictionary(DefaultDictionary, "Default.xml").Ok);
    // Doubled braces stand for literal ones, so with the argument -1 the part {{0}} becomes {0}
    // while the plain {0} becomes -1. A brace group without a number and a lone opening brace stay
    // as written.
    ASSERT_TRUE(localization.AddRawString("Braces", "{{0}} is {0}, {x} and {"));
    ASSERT_TRUE(localization.AddRawString("Unused", "no placeholders"));

    EXPECT_EQ(localization.GetString("Level.Title", 57), "Level 57");
    // Argument 0 is 3, argument 1 is coins and argument 2 is 0.5, so the text {1} x {0} = {2}
    // turns into coins x 3 = 0.5.
    EXPECT_EQ(localization.GetString("Reward", 3, "coins", 0.5f), "coins x 3 = 0.5 & more");
    // A bool is written as a word, not as 1, and a char as its letter, not as its number.
    EXPECT_EQ(localization.GetString("Reward", std::string("a"), 'b', true), "b x a = true & more");
    EXPECT_EQ(localization.GetString("Braces", -1), "{0} is -1, {x} and {");
    // Arguments that no placeholder uses are ignored.
    EXPECT_EQ(localization.GetString("Unused", 1, 2), "no placeholders");
    EXPECT_EQ(localization.GetString("Level.Title"), "Level {0}");  // no arguments: raw text

    CapturedLog log;
    // Only argument 0 is given, so {1} and {2} stay visible in the text and the log names the key
    // and the missing number.
    EXPECT_EQ(localization.GetString("Reward", 1), "{1} x 1 = {2} & more");
    EXPECT_TRUE(log.Contains("'Reward' uses {1}"));
}

TEST(Localization, MissingKeyShowsAPlaceholderAndIsLoggedOnce) {
    CapturedLog log;
    Localization localization(std::vector<std::string>{"en"});
    EXPECT_EQ(localization.GetString("Menu.Quit"), "<NoKey>Menu.Quit");
    // Passing arguments changes nothing for a missing key, and this second request for Menu.Quit
    // must not add a second log line.
    EXPECT_EQ(localization.GetString("Menu.Quit", 1), "<NoKey>Menu.Quit");
    EXPECT_EQ(localization.GetString("Menu.Back"), "<NoKey>Menu.Back");
    EXPECT_EQ(log.CountContaining("Menu.Quit"), 1u);
    EXPECT_EQ(log.CountContaining("Menu.Back"), 1u);
    // The placeholder text is made for the caller and not stored. The raw lookup therefore still
    // finds no entry and returns an empty string instead of the marker.
    EXPECT_FALSE(localization.HasRawString("Menu.Quit"));
    EXPECT_EQ(localization.GetRawString("Menu.Quit"), "");
}

TEST(Localization, RawStringsCanBeAddedAndRemoved) {
    Localization localization(std::vector<std::string>{"en"});
    EXPECT_TRUE(localization.AddRawString("A", "first"));
    // Adding never overwrites. To replace a string, its key has to be removed first.
    EXPECT_FALSE(localization.AddRawString("A", "second"));
    EXPECT_EQ(localization.GetRawString("A"), "first");
    EXPECT_TRUE(localization.RemoveRawString("A"));
    EXPECT_FALSE(localization.RemoveRawString("A"));
    EXPECT_EQ(localization.Count(), 0u);
}

TEST(Localization, BadDictionaryFailsNamingSourceLineAndAttribute) {
    struct Case {
        const char* m_Name;
        const char* m_Xml;
        const char* m_Message;  // must appear in the result's message
    };
    // name, document, message part
    const Case cases[] = {
        {"unclosed element",
         "<Dictionaries>\n  <Dictionary Language=\"English\">\n    <String Key=\"A\" Value=\"a\" />\n"
         "  </Dictionary>\n  <Dictionary Language=\"English\">\n</Dictionaries>\n",
         "Bad.xml: line 6, column 3: malformed XML"},
        {"unquoted attribute", "<Dictionaries>\n\n<Dictionary Language=English>\n",
         "Bad.xml: line 3, column"},
        {"empty text", "", "Bad.xml: line 1, column 1: malformed XML"},
        {"missing Key",
         "<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"A\" Value=\"a\"/>\n<String "
         "Value=\"b\"/>\n"
         "</Dictionary>\n</Dictionaries>",
         "Bad.xml: line 4, attribute Key: missing"},
        {"empty Key",
         "<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"\" Value=\"b\"/>\n</Dictionary>\n"
         "</Dictionaries>",
         "Bad.xml: line 3, attribute Key: empty"},
        {"missing Value",
         "<Dictionaries><Dictionary Language=\"English\">\n\n<String Key=\"A\"/></Dictionary></Dictionaries>",
         "Bad.xml: line 3, attribute Value: missing for key 'A'"},
        {"missing Language", "<Dictionaries>\n<Dictionary>\n</Dictionary>\n</Dictionaries>",
         "Bad.xml: line 2, attribute Language: missing"},
        {"another language's dictionary is checked too",
         "<Dictionaries>\n<Dictionary Language=\"Japanese\">\n<String Value=\"x\"/>\n</Dictionary>\n"
         "</Dictionaries>",
         "Bad.xml: line 3, attribute Key: missing"},
        {"wrong root", "<Strings>\n</Strings>", "Bad.xml: line 1: the root element is <Strings>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CapturedLog log;
        // English is made current so that the good string A, which stands before the bad element
        // in the missing Key case, would be counted if strings were stored while parsing.
        Localization localization(std::vector<std::string>{"en_US"});
        auto parsed = localization.ParseDictionary(c.m_Xml, "Bad.xml");
        EXPECT_FALSE(parsed.Ok);
        // Matches part of the message, which lets the unquoted attribute case leave its column
        // open.
        EXPECT_NE(parsed.Message.find(c.m_Message), std::string::npos) << parsed.Message;
        EXPECT_TRUE(log.Contains(c.m_Message));
        // All or nothing: the good strings before the problem are not taken.
        EXPECT_EQ(localization.Count(), 0u);
    }
}

TEST(Localization, DuplicateKeyKeepsTheFirstWithAWarning) {
    CapturedLog log;
    Localization localization(std::vector<std::string>{"en"});
    ASSERT_TRUE(localization.AddRawString("Loaded.Before", "kept"));
    auto parsed = localization.ParseDictionary(R"(<Dictionaries>
<Dictionary Language="English">
<String Key="A" Value="first" />
<String Key="A" Value="second" />
<String Key="Loaded.Before" Value="replacement" />
</Dictionary>
<Dictionary Language="English">
<String Key="A" Value="third" />
</Dictionary>
<Dictionary Language="Klingon" />
</Dictionaries>)",
                                               "Dup.xml");
    ASSERT_TRUE(parsed.Ok) << parsed.Message;
    EXPECT_EQ(parsed.Added, 1u);
    EXPECT_EQ(localization.GetString("A"), "first");
    EXPECT_EQ(localization.GetString("Loaded.Before"), "kept");
    EXPECT_TRUE(log.Contains("Dup.xml: line 4, attribute Key: duplicate key 'A', first at line 3"));
    EXPECT_TRUE(log.Contains("Dup.xml: line 5, attribute Key"));
    EXPECT_TRUE(log.Contains("Dup.xml: line 8, attribute Key"));
    // An unknown language name is only logged; parsing still succeeds, unlike with a missing
    // Language attribute.
    EXPECT_TRUE(log.Contains("Dup.xml: line 10, attribute Language: unknown language 'Klingon'"));
}

}  // namespace
