#include "engine/platform/Locale.h"
#include "engine/platform/PrefPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_Old) {
            ::setenv(m_Name, m_Old->c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(PreferencePath, FallbackFollowsTheXdgRules) {
    struct Case {
        const char* m_Org;
        const char* m_XdgDataHome;  // null: unset
        const char* m_Home;         // null: unset
        const char* m_Expected;     // empty: no directory
    };
    // org, XDG_DATA_HOME, HOME, expected directory of app "Tervane"
    const Case cases[] = {
        {"Studio", "/data", "/home/p", "/data/Studio/Tervane"},                        // XDG wins over HOME
        {"", "/data", "/home/p", "/data/Tervane"},                                     // no org level
        {"Studio", nullptr, "/home/p", "/home/p/.local/share/Studio/Tervane"},         // HOME default
        {"Studio", "", "/home/p", "/home/p/.local/share/Studio/Tervane"},              // empty XDG is unset
        {"Studio", "relative/dir", "/home/p", "/home/p/.local/share/Studio/Tervane"},  // relative XDG ignored
        {"Studio", nullptr, nullptr, ""},                                              // nothing to go on
        {"Studio", nullptr, "not/absolute", ""},  // a relative home is no home
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_XdgDataHome ? c.m_XdgDataHome : "(unset)") + " / " +
                     (c.m_Home ? c.m_Home : "(unset)"));
        EXPECT_EQ(engine::platform::FallbackPreferencePath(c.m_Org, "Tervane", c.m_XdgDataHome, c.m_Home),
                  std::filesystem::path(c.m_Expected));
    }
    EXPECT_TRUE(engine::platform::FallbackPreferencePath("Studio", "", "/data", "/home/p").empty());
}

TEST(PreferencePath, IsCreatedUnderTheUsersDataHome) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tervane-pref-path-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path base = std::filesystem::path(pattern) / "share";
    ScopedEnvironment xdg("XDG_DATA_HOME", base.c_str());

    const std::filesystem::path path = engine::platform::PreferencePath("TervaneStudio", "Tervane");
    EXPECT_EQ(path, base / "TervaneStudio" / "Tervane");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // No trailing separator, so joining a file name gives a file inside the directory.
    EXPECT_EQ((path / "settings.json").parent_path(), path);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

TEST(PreferredLocales, EnvironmentFallbackTakesThePosixPrecedence) {
    struct Case {
        const char* m_LcAll;
        const char* m_LcMessages;
        const char* m_Lang;
        std::vector<std::string> m_Expected;
    };
    // LC_ALL, LC_MESSAGES, LANG (null: unset), locales
    const Case cases[] = {
        {nullptr, nullptr, "zh_TW.UTF-8", {"zh_TW"}},  // encoding dropped
        {nullptr, "fr_FR@euro", "en_US", {"fr_FR"}},   // LC_MESSAGES over LANG, modifier dropped
        {"de_DE.UTF-8", "fr_FR", "en_US", {"de_DE"}},  // LC_ALL over everything
        {"", nullptr, "en_GB", {"en_GB"}},             // an empty variable counts as unset
        {nullptr, nullptr, "C.UTF-8", {}},             // the C locale names no language
        {nullptr, nullptr, "POSIX", {}},               //
        {nullptr, nullptr, nullptr, {}},               // nothing set
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::platform::LocalesFromEnvironment(c.m_LcAll, c.m_LcMessages, c.m_Lang), c.m_Expected)
            << (c.m_Lang ? c.m_Lang : "(unset)");
    }
}

TEST(PreferredLocales, ReportsTheUsersLocaleAsLanguageAndCountry) {
    ScopedEnvironment language("LANGUAGE", nullptr);
    ScopedEnvironment all("LC_ALL", nullptr);
    ScopedEnvironment messages("LC_MESSAGES", nullptr);
    ScopedEnvironment lang("LANG", "zh_TW.UTF-8");
    const std::vector<std::string> locales = engine::platform::PreferredLocales();
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front(), "zh_TW");
}

}  // namespace
