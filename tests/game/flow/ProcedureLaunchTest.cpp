/*
 * Checks what a launch leaves in the settings, language, resource variant and character roster for
 * different device locales and stored settings. A HeadlessGame built from those inputs runs one
 * frame, and the results are read from the live components through GameEntry or, for the first
 * start, from a second store opened on the data directory after the run has stopped. The last test
 * covers the component registry, whose accessors must be filled as soon as the game is
 * constructed.
 */
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureLaunch.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "framework/setting/SettingStore.h"
#include "player/VibrationComponent.h"
#include "tests/game/support/HeadlessGame.h"
#include "ui/CharacterComponent.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using tervane::GameEntry;
using tervane::test::HeadlessGame;

// What a launch must leave behind, read back from the saved store after the run ends.
struct StoredLaunch {
    // Empty when the key is absent, which keeps a language that was not written apart from one
    // stored as text the game cannot parse.
    std::optional<std::string> language;
    framework::Language currentLanguage;
    std::string variant;
    int shownLevel;
};

HeadlessGame::Options Options(std::vector<std::string> locales, std::string settings) {
    HeadlessGame::Options options;
    options.preferredLocales = std::move(locales);
    options.initialSettings = std::move(settings);
    return options;
}

// Reads through GameEntry while the game is still running, so the language is what the setting
// component holds after the launch, not a value read from disk.
StoredLaunch Launch(HeadlessGame& game) {
    game.Step();  // the launch runs on entry; its first update moves on to the splash
    StoredLaunch result;
    auto* setting = GameEntry::Setting();
    if (setting->HasSetting("Setting.Language")) {
        result.language = setting->GetString("Setting.Language");
    }
    result.currentLanguage = GameEntry::Localization()->Language();
    result.variant = GameEntry::Resource()->GetCurrentVariant();
    result.shownLevel = GameEntry::Level()->ShowPlayerLevel();
    return result;
}

TEST(ProcedureLaunch, FirstStartWritesEveryDefaultAndNothingElse) {
    HeadlessGame game(Options({"en_US"}, ""));
    game.Step();
    game.Stop();

    // A separate store loaded from the data directory after Stop, so the checks see what reached
    // the disk and not values still held in memory.
    framework::SettingStore store(game.DataDirectory());
    ASSERT_TRUE(store.Load().Ok);
    // The fallback passed to each getter differs from the expected value, so a key the launch
    // failed to write shows up as a failure: a missing MusicMuted would read as true, a missing
    // GameCoin as -1.
    EXPECT_FALSE(store.GetBool("Setting.MusicMuted", true));
    EXPECT_FALSE(store.GetBool("Setting.SoundMuted", true));
    EXPECT_FALSE(store.GetBool("Setting.UISoundMuted", true));
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.SoundVolume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.UISoundVolume", -1.0f), 1.0f);
    EXPECT_TRUE(store.GetBool("Setting.Vibration", false));
    EXPECT_EQ(store.GetInt("Setting.GameLevel", -1), 1);
    EXPECT_EQ(store.GetInt("Setting.GameCoin", -1), 0);
    // An English device needs no language written; the roster and the score are only read.
    for (const char* absent : {"Setting.Language", "Setting.UnlockedCharacter", "Setting.ChooseCharacter",
                               "Setting.BestScore"}) {
        EXPECT_FALSE(store.HasSetting(absent)) << absent;
    }
    // The nine keys checked above are the whole store, so a tenth default written by the launch
    // fails here until it is listed too.
    EXPECT_EQ(store.Count(), 9u);
}

TEST(ProcedureLaunch, LanguageAndLevelCases) {
    // device locales, stored settings -> language stored afterwards, language in use, variant, shown level
    struct Case {
        const char* what;
        std::vector<std::string> locales;
        std::string settings;
        std::optional<std::string> storedLanguage;
        framework::Language language;
        const char* variant;
        int shownLevel;
    };
    // A stored language that parses wins over the device; one that does not parse leaves the
    // choice to the device. A result other than English or simplified Chinese becomes English and
    // is stored. So fr_FR with an empty store writes "English", while "Klingon" on a zh_CN device
    // stays in the store although Chinese is in use.
    const Case cases[] = {
        {"first start on a French device stores English", {"fr_FR"}, "", "English", framework::Language::English,
         "en-us", 1},
        {"stored Chinese selects it", {"en_US"}, R"({"Setting.Language": "ChineseSimplified"})",
         "ChineseSimplified", framework::Language::ChineseSimplified, "zh-cn", 1},
        {"stored English selects it", {"zh_CN"}, R"({"Setting.Language": "English"})", "English",
         framework::Language::English, "en-us", 1},
        {"stored French is replaced by English", {"en_US"}, R"({"Setting.Language": "French"})", "English",
         framework::Language::English, "en-us", 1},
        {"an unparseable stored language falls back to the Chinese device", {"zh_CN"},
         R"({"Setting.Language": "Klingon"})", "Klingon", framework::Language::ChineseSimplified, "zh-cn", 1},
        {"traditional Chinese device is unsupported: English is stored", {"zh_TW"}, "", "English",
         framework::Language::English, "en-us", 1},
        {"a stored level beyond the table is shown as it is", {"en_US"}, R"({"Setting.GameLevel": 57})",
         std::nullopt, framework::Language::English, "en-us", 57},
    };
    // Each pass destroys its game before the next is built, which matters because GameEntry's
    // static accessors serve one running game at a time.
    for (const Case& c : cases) {
        HeadlessGame::Options options = Options(c.locales, c.settings);
        HeadlessGame game(options);
        const StoredLaunch launched = Launch(game);
        EXPECT_EQ(launched.language, c.storedLanguage) << c.what;
        EXPECT_EQ(launched.currentLanguage, c.language) << c.what;
        EXPECT_EQ(launched.variant, c.variant) << c.what;
        EXPECT_EQ(launched.shownLevel, c.shownLevel) << c.what;
    }
}

TEST(ProcedureLaunch, RestoresTheRosterAndSettingsWithoutWritingThem) {
    HeadlessGame game(Options({"en_US"}, R"({"Setting.UnlockedCharacter": "[1,2,4]",
        "Setting.ChooseCharacter": 4, "Setting.Vibration": false, "Setting.GameCoin": 42})"));
    game.Step();
    auto* character = GameEntry::Character();
    EXPECT_EQ(character->AllUnlockedIndex(), (std::vector<int32_t>{1, 2, 4}));
    // The stored choice 4 is in the unlocked list, and it must reach both the character played and
    // the one displayed.
    EXPECT_EQ(character->NowPlayerCharacterIndex(), 4);
    EXPECT_EQ(character->NowDisplayCharacterIndex(), 4);
    // False has to come from the store, since a first start sets vibration to true.
    EXPECT_FALSE(GameEntry::Vibration()->Switch());
    EXPECT_EQ(GameEntry::Setting()->GetString("Setting.UnlockedCharacter"), "[1,2,4]");
}

TEST(ProcedureLaunch, AGarbledUnlockListKeepsTheStoredTextAndPlaysWithTheDefaults) {
    HeadlessGame game(Options({"en_US"}, R"({"Setting.UnlockedCharacter": "[1,\"x\"]"})"));
    game.Step();
    // One bad element rejects the whole list: the result is the default {1, 2}, not the {1} that
    // could be read before "x".
    EXPECT_EQ(GameEntry::Character()->AllUnlockedIndex(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(GameEntry::Setting()->GetString("Setting.UnlockedCharacter"), "[1,\"x\"]");
}

TEST(GameEntryRegistry, EveryAccessorIsFilledBeforeTheFirstFrameAndStaysTheSame) {
    HeadlessGame game(Options({"en_US"}, ""));
    // The order matters: the checks below pick entries by position, Event at index 7 and Game at
    // index 39, so an accessor inserted earlier shifts them.
    const void* before[] = {GameEntry::Base(),     GameEntry::Config(),     GameEntry::DataNode(),
                            GameEntry::DataTable(), GameEntry::Debugger(),  GameEntry::Download(),
                            GameEntry::Entity(),    GameEntry::Event(),     GameEntry::FileSystem(),
                            GameEntry::Fsm(),       GameEntry::Localization(), GameEntry::Network(),
                            GameEntry::ObjectPool(), GameEntry::Procedure(), GameEntry::Resource(),
                            GameEntry::Scene(),     GameEntry::Setting(),   GameEntry::Sound(),
                            GameEntry::UI(),        GameEntry::WebRequest(), GameEntry::BuiltinData(),
                            GameEntry::Input(),     GameEntry::Vibration(), GameEntry::Material(),
                            GameEntry::SpriteAtlas(), GameEntry::Animator(), GameEntry::Cinemachine(),
                            GameEntry::Level(),     GameEntry::Display(),   GameEntry::Character(),
                            GameEntry::Coin(),      GameEntry::Score(),     GameEntry::Ads(),
                            GameEntry::SDK(),       GameEntry::Joystick(),  GameEntry::TimeScaleEffect(),
                            GameEntry::Theme(),     GameEntry::Settle(),    GameEntry::Adaptation(),
                            GameEntry::Game()};
    for (const void* accessor : before) {
        EXPECT_NE(accessor, nullptr);
    }
    game.Step();
    EXPECT_EQ(before[7], GameEntry::Event());
    EXPECT_EQ(before[39], GameEntry::Game());
    EXPECT_NE(dynamic_cast<tervane::ProcedureSplash*>(GameEntry::Procedure()->CurrentProcedure()), nullptr)
        << "launch gives way to the splash on its first update";
}

}  // namespace
