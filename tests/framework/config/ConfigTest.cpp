#include "framework/config/Config.h"
#include "tests/framework/setting/CapturedLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using framework::Config;
using tervane::test::CapturedLog;

std::string ExampleConfigText() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "ExampleConfig.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Config, ExampleConfigFileReadsTypedValues) {
    const std::string text = ExampleConfigText();
    ASSERT_FALSE(text.empty()) << "ExampleConfig.txt not found beside this test";
    CapturedLog log;
    Config config;
    auto parsed = config.ParseConfig(text, "ExampleConfig.txt");
    ASSERT_TRUE(parsed.Ok) << parsed.Message;
    EXPECT_EQ(parsed.Added, 6u);
    EXPECT_EQ(config.Count(), 6u);
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_EQ(config.GetInt("Scene.Main"), 2);
    EXPECT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    EXPECT_TRUE(config.GetBool("Ads.Remove"));
    EXPECT_EQ(config.GetString("Build.Channel"), "Tervane Desktop");
    EXPECT_EQ(config.GetInt("Extra.Columns"), 7);
    EXPECT_FALSE(config.HasConfig("Key"));  // the commented header line
    EXPECT_EQ(log.Count(), 0u);
}

TEST(Config, ValuesReadAsEachType) {
    struct Case {
        const char* m_Value;
        int m_Int;        // GetInt with default -7
        float m_Float;    // GetFloat with default -7
        int m_Bool;       // GetBool with default true: 1 true, 0 false, -1 default (not a bool)
        bool m_IntValid;  // whether the int read succeeds (else it warns)
    };
    // value, as int, as float, as bool, int parses
    const Case cases[] = {
        {"42", 42, 42.0f, -1, true},          // plain number: not a bool
        {"+3", 3, 3.0f, -1, true},            // leading plus accepted
        {"-12", -12, -12.0f, -1, true},       // negative
        {" 5 ", 5, 5.0f, -1, true},           // blanks around a number
        {"1", 1, 1.0f, 1, true},              // 1 is also true
        {"0", 0, 0.0f, 0, true},              // 0 is also false
        {"2.5", -7, 2.5f, -1, false},         // a float is not an int
        {"1e3", -7, 1000.0f, -1, false},      // exponent form only for floats
        {"3000000000", -7, 3e9f, -1, false},  // out of int range
        {"True", -7, -7.0f, 1, false},        // bools in any case
        {"fAlSe", -7, -7.0f, 0, false},       // bools in any case
        {"yes", -7, -7.0f, -1, false},        // not a bool word we accept
        {"", -7, -7.0f, -1, false},           // empty value
        {"12abc", -7, -7.0f, -1, false},      // trailing garbage
        {"nan", -7, -7.0f, -1, false},        // not a finite float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value '") + c.m_Value + "'");
        Config config;
        ASSERT_TRUE(config.ParseConfig(std::string("\tKey\tcomment\t") + c.m_Value + "\n", "cases").Ok);
        CapturedLog log;
        EXPECT_EQ(config.GetInt("Key", -7), c.m_Int);
        EXPECT_EQ(log.Count(), c.m_IntValid ? 0u : 1u);
        EXPECT_EQ(config.GetFloat("Key", -7.0f), c.m_Float);
        const bool expectedBool = c.m_Bool < 0 ? true : c.m_Bool == 1;
        EXPECT_EQ(config.GetBool("Key", true), expectedBool);
        EXPECT_EQ(config.GetString("Key"), c.m_Value);
    }
}

TEST(Config, MissingKeyReturnsTheDefaultWithAWarning) {
    CapturedLog log;
    Config config;
    EXPECT_EQ(config.GetInt("Scene.Menu", 4), 4);
    EXPECT_EQ(config.GetString("Scene.Menu", "x"), "x");
    EXPECT_TRUE(log.Contains("Scene.Menu"));
}

TEST(Config, BadLinesFailTheWholeTextNamingSourceLineAndColumn) {
    struct Case {
        const char* m_Name;
        const char* m_Text;
        const char* m_Message;  // must appear in the result's message
    };
    // name, text, message part
    const Case cases[] = {
        {"too few columns", "\tScene.Menu\t\t1\n\tScene.Main\t2\n",
         "cfg: line 2: 3 columns, expected at least 4"},
        {"one column", "\tA\t\t1\nonly\n", "cfg: line 2: 1 column,"},
        {"empty key", "\tA\t\t1\n\n\t\"\"\tcomment\t1\n", "cfg: line 3, column 1 (key): the key is empty"},
        {"duplicate key", "\tA\t\t1\n# note\n\tA\t\t2\n",
         "cfg: line 3, column 1 (key): duplicate key 'A', first at line 1"},
        {"line numbers count CRLF lines", "\tA\t\t1\r\n\r\n\tB\t1\r\n", "cfg: line 3: 3 columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CapturedLog log;
        Config config;
        auto parsed = config.ParseConfig(c.m_Text, "cfg");
        EXPECT_FALSE(parsed.Ok);
        EXPECT_NE(parsed.Message.find(c.m_Message), std::string::npos) << parsed.Message;
        EXPECT_TRUE(log.Contains(c.m_Message));
        // All or nothing: the good lines before the bad one are not taken either.
        EXPECT_EQ(config.Count(), 0u);
    }
}

TEST(Config, EveryBadLineIsReported) {
    CapturedLog log;
    Config config;
    auto parsed = config.ParseConfig("\tA\n\tB\t\t1\n\t\t\t2\n", "cfg");
    EXPECT_FALSE(parsed.Ok);
    EXPECT_NE(parsed.Message.find("line 1:"), std::string::npos) << parsed.Message;
    EXPECT_NE(parsed.Message.find("line 3,"), std::string::npos) << parsed.Message;
}

TEST(Config, KeyFromAnEarlierSourceCannotBeRedefined) {
    CapturedLog log;
    Config config;
    ASSERT_TRUE(config.ParseConfig("\tScene.Menu\t\t1\n", "DefaultConfig.txt").Ok);
    auto parsed = config.ParseConfig("\tOther\t\t3\n\tScene.Menu\t\t5\n", "Override.txt");
    EXPECT_FALSE(parsed.Ok);
    EXPECT_NE(
        parsed.Message.find("Override.txt: line 2, column 1 (key): duplicate key 'Scene.Menu', already read "
                            "from DefaultConfig.txt line 1"),
        std::string::npos)
        << parsed.Message;
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_FALSE(config.HasConfig("Other"));
}

TEST(Config, ByteOrderMarkAndWindowsLineEndingsAreTolerated) {
    Config config;
    auto parsed =
        config.ParseConfig("\xEF\xBB\xBF#\tKey\tComment\tValue\r\n\tScene.Menu\t\t1\r\n  \r\n", "cfg");
    ASSERT_TRUE(parsed.Ok) << parsed.Message;
    EXPECT_EQ(config.GetString("Scene.Menu"), "1");  // no '\r' left on the value
    EXPECT_TRUE(config.RemoveConfig("Scene.Menu"));
    EXPECT_FALSE(config.HasConfig("Scene.Menu"));
}

}  // namespace
