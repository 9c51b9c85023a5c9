/*
 * Exercises SettingStore on real files: values are set in memory, Save writes them to
 * settings.json, and a Load, often by a second store, brings them back. Tests of bad input check
 * the returned value or message together with the log, which CapturedLog holds in memory for as
 * long as it lives. Two rules run through the failure tests: a damaged settings file is renamed
 * and kept while the store starts empty, and a failed save leaves both the disk and the values in
 * memory as they were.
 */
#include "framework/setting/SettingStore.h"
#include "tests/framework/setting/CapturedLog.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

using framework::SettingLoadStatus;
using framework::SettingStore;
using tervane::test::CapturedLog;
using tervane::test::ReadText;
using tervane::test::TempDirectory;
using tervane::test::WriteText;

// Finds the files that a recovery set aside, by name prefix alone. Directory iteration has no
// defined order, so callers sort the contents or expect a single entry. The directory must exist,
// because the iterator throws otherwise.
std::vector<std::filesystem::path> CorruptFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class SettingStoreTest : public ::testing::Test {
protected:
    TempDirectory m_Temp;
    // Built from m_Temp, as m_File is built from this, so the declaration order matters. Only the
    // path is computed here: tests that place files by hand create the folder first, the others
    // leave that to Save.
    std::filesystem::path m_Directory = m_Temp.Path() / "data";
    std::filesystem::path m_File = m_Directory / "settings.json";
};

TEST_F(SettingStoreTest, ValuesOfEveryTypeSurviveSaveAndLoadExactly) {
    // The floats are the ones a decimal round trip gets wrong most easily.
    const std::vector<float> floats = {0.3f,
                                       1.0f,  // must come back as a float, not an int
                                       -0.0f,
                                       0.1f + 0.2f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       16777216.0f,
                                       1e10f,
                                       std::nextafter(1.0f, 2.0f)};
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The explicit length of 12 keeps the text with the NUL whole; built from the bare literal it
    // would end after four characters. The last text holds control characters, which JSON allows
    // only in escaped form.
    const std::vector<std::string> texts = {"",
                                            "English",
                                            "开始 ✓",
                                            "quote \" backslash \\ newline \n tab \t",
                                            std::string("nul \0 inside", 12),
                                            "\x01\x1f"};

    SettingStore writer(m_Directory);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        writer.SetFloat("Float." + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        writer.SetInt("Int." + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        writer.SetString("Text." + std::to_string(i), texts[i]);
    }
    writer.SetBool("Bool.True", true);
    writer.SetBool("Bool.False", false);
    writer.SetObject("Setting.UnlockedCharacter", nlohmann::json::array({1, 2}));
    ASSERT_TRUE(writer.Save().Ok);

    CapturedLog log;  // the int reads of floats below warn
    // A separate store shares no memory with the writer, so whatever it returns has passed through
    // the file.
    SettingStore reader(m_Directory);
    ASSERT_EQ(reader.Load().Status, SettingLoadStatus::Loaded);
    EXPECT_EQ(reader.GetAllSettingNames(), writer.GetAllSettingNames());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "Float." + std::to_string(i);
        // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign. The
        // default 42.0f is not among the values, so a missing key cannot pass unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reader.GetFloat(key, 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << key << " = " << floats[i];
        // Getting the default back proves that the key still holds a float. Had 1.0f been written
        // as a plain 1, it would reload as an int and this would return 1.
        EXPECT_EQ(reader.GetInt(key, 42), 42) << key << " was reloaded as an int";
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(reader.GetInt("Int." + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The default is not empty, because an empty string is one of the stored texts and a lost
        // key would look the same.
        EXPECT_EQ(reader.GetString("Text." + std::to_string(i), "default"), texts[i]);
    }
    // Each default is the opposite of the stored value, so a lost key fails the check.
    EXPECT_TRUE(reader.GetBool("Bool.True", false));
    EXPECT_FALSE(reader.GetBool("Bool.False", true));
    // The list is stored as JSON text in a string value, and read back as the list.
    EXPECT_EQ(reader.GetString("Setting.UnlockedCharacter"), "[1,2]");
    EXPECT_EQ(reader.GetObject("Setting.UnlockedCharacter"), nlohmann::json::array({1, 2}));
}

TEST_F(SettingStoreTest, KeysCanBeListedReplacedAndRemoved) {
    SettingStore store(m_Directory);
    store.SetInt("b", 1);
    store.SetString("a", "x");
    store.SetString("b", "now a string");  // replaces the value and its type
    EXPECT_EQ(store.Count(), 2u);
    // The names come back sorted, although "b" was set first.
    EXPECT_EQ(store.GetAllSettingNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.GetString("b"), "now a string");

    EXPECT_TRUE(store.RemoveSetting("a"));
    // The return value tells whether something was removed, so a second attempt reports false.
    EXPECT_FALSE(store.RemoveSetting("a"));
    EXPECT_FALSE(store.HasSetting("a"));
    store.RemoveAllSettings();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.GetInt("b", 7), 7);
}

TEST_F(SettingStoreTest, GetterOfAnotherTypeReturnsTheDefaultAndLogsOncePerKey) {
    CapturedLog log;
    SettingStore store(m_Directory);
    store.SetInt("Setting.GameCoin", 5);
    EXPECT_EQ(store.GetString("Setting.GameCoin", "none"), "none");
    EXPECT_TRUE(store.GetBool("Setting.GameCoin", true));
    EXPECT_EQ(store.GetObject("Setting.GameCoin"), std::nullopt);
    // Three reads of the wrong type, as string, bool and object, share one log line.
    EXPECT_EQ(log.CountContaining("Setting.GameCoin"), 1u);

    // Ints read as floats on purpose, so a hand-written 1 for a volume is not thrown away.
    EXPECT_EQ(store.GetFloat("Setting.GameCoin", 0.0f), 5.0f);
    // A float is never narrowed to an int.
    store.SetFloat("Setting.MusicVolume", 0.5f);
    // This mismatch is logged under its own key, so it does not add to the GameCoin count below.
    EXPECT_EQ(store.GetInt("Setting.MusicVolume", 3), 3);

    // A new value of the key is reported again when it is misused.
    store.SetString("Setting.GameCoin", "[1,");
    EXPECT_EQ(store.GetInt("Setting.GameCoin", 9), 9);
    // One line for the int value and one for the string that replaced it: setting a key clears the
    // memory of having reported it.
    EXPECT_EQ(log.CountContaining("Setting.GameCoin"), 2u);
}

TEST_F(SettingStoreTest, ObjectWithBadJsonTextIsNulloptAndLoggedOnce) {
    CapturedLog log;
    SettingStore store(m_Directory);
    // Any text is accepted as a string setting; the missing bracket matters only once GetObject
    // parses it.
    store.SetString("Setting.UnlockedCharacter", "[1, 2");
    EXPECT_EQ(store.GetObject("Setting.UnlockedCharacter"), std::nullopt);
    EXPECT_EQ(store.GetObject("Setting.UnlockedCharacter"), std::nullopt);
    EXPECT_EQ(log.CountContaining("Setting.UnlockedCharacter"), 1u);
    // An absent key gives the same result as unparsable text, so callers cannot tell the two apart
    // by the return value.
    EXPECT_EQ(store.GetObject("Absent"), std::nullopt);
}

TEST_F(SettingStoreTest, NonFiniteFloatIsRefusedSoTheFileStaysJson) {
    CapturedLog log;
    SettingStore store(m_Directory);
    store.SetFloat("Volume", 0.25f);
    // JSON has no form for NaN or infinity. nlohmann::json would write null, and Load treats a
    // null value as damage, so a single bad float could cost the player all settings at the next
    // start.
    store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Other", std::numeric_limits<float>::infinity());
    // A refused value leaves the earlier one in place, and below, a refused new key is not created
    // at all.
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(store.HasSetting("Other"));
    EXPECT_EQ(log.Count(), 2u);
}

TEST_F(SettingStoreTest, FirstStartIsQuietEmptyAndTheFirstSaveCreatesTheDirectory) {
    CapturedLog log;
    // Two folder levels below a directory that is itself missing, so Save has to create the whole
    // chain.
    SettingStore store(m_Directory / "nested" / "deeper");
    auto loaded = store.Load();
    EXPECT_EQ(loaded.Status, SettingLoadStatus::FirstStart);
    // A missing file is the normal state of a first start: it counts as success and logs nothing,
    // unlike a damaged file.
    EXPECT_TRUE(loaded.Ok);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(log.Count(), 0u);

    store.SetInt("Setting.GameLevel", 1);
    ASSERT_TRUE(store.Save().Ok);
    EXPECT_TRUE(std::filesystem::exists(m_Directory / "nested" / "deeper" / "settings.json"));
}

TEST_F(SettingStoreTest, LoadReplacesWhatWasInMemory) {
    SettingStore store(m_Directory);
    store.SetInt("Kept", 1);
    ASSERT_TRUE(store.Save().Ok);
    // Never saved, so the following Load has to drop it instead of merging the file into memory.
    store.SetInt("NotSaved", 2);
    ASSERT_EQ(store.Load().Status, SettingLoadStatus::Loaded);
    EXPECT_EQ(store.GetAllSettingNames(), std::vector<std::string>{"Kept"});
}

TEST_F(SettingStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    std::filesystem::create_directories(m_Directory);
    WriteText(m_File, R"({"Setting.GameCoin": 12})");
    // Holds a different coin value than the real file, so a store that read the temporary file
    // would return 99 instead of 12.
    WriteText(m_Directory / "settings.json.tmp", R"({"Setting.GameCoin": 99, "torn)");
    SettingStore store(m_Directory);
    ASSERT_EQ(store.Load().Status, SettingLoadStatus::Loaded);
    EXPECT_EQ(store.GetInt("Setting.GameCoin"), 12);
    EXPECT_FALSE(std::filesystem::exists(m_Directory / "settings.json.tmp"));
    // The leftover is simply deleted; only a damaged settings.json is worth keeping aside.
    EXPECT_TRUE(CorruptFiles(m_Directory).empty());
}

TEST_F(SettingStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* m_Content;
        // For example, "this is not json" fails at column 2: the t could begin the word true, but
        // no JSON word continues with h.
        const char* m_Mentions;  // a part of the message that says what is wrong
    };
    // content, what the message must mention
    const Case cases[] = {
        {"this is not json", "line 1, column 2"},                         // not JSON at all: line and column
        {"{\"Setting.GameCoin\": 5,\n \"Setting.GameLevel\"", "line 2"},  // truncated mid-write
        {"", "line 1, column 1"},                                         // empty file
        {"[1, 2]", "top level is an array"},                              // top level not an object
        {"42", "top level is not an object"},                             // top level a number
        {R"({"a": 1, "b": {"c": 2}})", "'b' is an object"},               // nested object as a value
        {R"({"a": [1, 2]})", "'a' is an array"},          // list as a value (not as JSON text)
        {R"({"a": null})", "'a' is null"},                // null value
        {R"({"a": 1, "a": 2})", "'a' appears twice"},     // duplicate key
        {R"({"a": 3000000000})", "does not fit an int"},  // int out of range
        {R"({"a": 1e60})", "does not fit a float"},       // float out of range
        {"{\"a\": 1} trailing", "line 1"},                // garbage after the object
    };
    // A date and a time ending in Z, then an optional number for when that name is already taken.
    const std::regex asideName(R"(settings\.json\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Content);
        TempDirectory temp;
        WriteText(temp.Path() / "settings.json", c.m_Content);
        CapturedLog log;
        SettingStore store(temp.Path());
        // Set before the Load, so the zero count below shows that even a failed load clears the
        // memory.
        store.SetInt("stale", 1);

        auto loaded = store.Load();
        EXPECT_EQ(loaded.Status, SettingLoadStatus::Recovered);
        // False although the store stays usable, so a caller can notice that settings were lost.
        EXPECT_FALSE(loaded.Ok);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_NE(loaded.Message.find((temp.Path() / "settings.json").string()), std::string::npos)
            << loaded.Message;
        EXPECT_NE(loaded.Message.find(c.m_Mentions), std::string::npos) << loaded.Message;
        EXPECT_TRUE(log.Contains(c.m_Mentions));

        // The damaged content is kept byte for byte under the new name, and the real file is gone.
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "settings.json"));
        auto aside = CorruptFiles(temp.Path());
        // Exactly one, since each case works in a temporary directory of its own.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
        EXPECT_EQ(ReadText(aside[0]), c.m_Content);

        // The store works normally afterwards.
        store.SetInt("Setting.GameLevel", 3);
        ASSERT_TRUE(store.Save().Ok);
        SettingStore again(temp.Path());
        // Loaded rather than Recovered: the save after the recovery wrote a complete new file in
        // the old place.
        EXPECT_EQ(again.Load().Status, SettingLoadStatus::Loaded);
        EXPECT_EQ(again.GetInt("Setting.GameLevel"), 3);
    }
}

TEST_F(SettingStoreTest, RepeatedRecoveriesNeverOverwriteAnEarlierDamagedFile) {
    CapturedLog log;
    std::filesystem::create_directories(m_Directory);
    SettingStore store(m_Directory);
    // The three loads normally fall within one second, the finest step of the time in the file
    // name, so the time alone would give the same name again.
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        WriteText(m_File, content);
        ASSERT_EQ(store.Load().Status, SettingLoadStatus::Recovered);
    }
    std::vector<std::string> contents;
    for (const auto& path : CorruptFiles(m_Directory)) {
        // An unreadable file becomes an empty string, which fails the comparison below instead of
        // ending the test on an empty optional.
        contents.push_back(ReadText(path).value_or(""));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(SettingStoreTest, UnreadableSettingsPathIsMovedAsideToo) {
    // A directory where the file should be cannot be read as a file; it is set aside, not deleted.
    std::filesystem::create_directories(m_File / "inside");
    CapturedLog log;
    SettingStore store(m_Directory);
    auto loaded = store.Load();
    EXPECT_EQ(loaded.Status, SettingLoadStatus::Recovered);
    EXPECT_NE(loaded.Message.find("cannot be read"), std::string::npos) << loaded.Message;
    ASSERT_EQ(CorruptFiles(m_Directory).size(), 1u);
    // The content of the folder has to survive the move as well.
    EXPECT_TRUE(std::filesystem::exists(CorruptFiles(m_Directory)[0] / "inside"));
}

TEST_F(SettingStoreTest, FailedSaveNamesThePathKeepsTheOldFileAndTheValuesInMemory) {
    struct Case {
        const char* m_Name;
        // Runs after a first good save, so there is an old file whose fate can be checked.
        std::function<void(const std::filesystem::path& directory)> m_Break;
        const char* m_Path;   // the path the message must name, relative to the data directory
        const char* m_Error;  // the OS error the message must carry
    };
    // name, how the directory is broken after the old file is written, path named, OS error
    const Case cases[] = {
        // the temporary file cannot be created: the old file must survive untouched
        {"temporary path taken by a directory",
         [](const std::filesystem::path& directory) {
             // Opening a folder for writing fails. The inner folder also keeps a plain remove from
             // clearing the path, since that works only on empty directories.
             std::filesystem::create_directories(directory / "settings.json.tmp" / "occupied");
         },
         "settings.json.tmp", "Is a directory"},
        // the final rename cannot replace a non-empty directory
        {"settings path taken by a directory",
         [](const std::filesystem::path& directory) {
             // The file has to go first, because a directory cannot be created where a regular
             // file stands.
             std::filesystem::remove(directory / "settings.json");
             std::filesystem::create_directories(directory / "settings.json" / "occupied");
         },
         "settings.json", "Is a directory"},
        // a full disk: the temporary file is the device that answers every write with ENOSPC
        {"disk full",
         [](const std::filesystem::path& directory) {
             // The link can be opened for writing, so the failure shows up only when data is
             // written or flushed. The device exists on Linux.
             std::filesystem::create_symlink("/dev/full", directory / "settings.json.tmp");
         },
         "settings.json.tmp", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        TempDirectory temp;
        SettingStore store(temp.Path());
        store.SetInt("Setting.GameCoin", 5);
        ASSERT_TRUE(store.Save().Ok);
        c.m_Break(temp.Path());
        // Read after the break, not before, because one case replaces the settings file with a
        // folder. The comparison below is therefore with the state that Save actually met.
        const auto before = ReadText(temp.Path() / "settings.json");

        CapturedLog log;
        // Differs from the 5 already on disk, so memory and file can be told apart after the
        // failed save.
        store.SetInt("Setting.GameCoin", 6);
        auto saved = store.Save();
        EXPECT_FALSE(saved.Ok);
        EXPECT_NE(saved.Message.find((temp.Path() / c.m_Path).string()), std::string::npos) << saved.Message;
        EXPECT_NE(saved.Message.find(c.m_Error), std::string::npos) << saved.Message;
        EXPECT_TRUE(log.Contains(c.m_Error));
        EXPECT_EQ(store.GetInt("Setting.GameCoin"), 6);
        EXPECT_EQ(ReadText(temp.Path() / "settings.json"), before);
        // The closing quote matters: without it, the path of settings.json.tmp would match too, as
        // it begins with the same text.
        EXPECT_NE(saved.Message.find((temp.Path() / "settings.json").string() + "'"), std::string::npos)
            << "the message names the settings file itself: " << saved.Message;
    }
}

TEST_F(SettingStoreTest, SaveIntoAPathThatIsAFileFailsCleanly) {
    std::filesystem::create_directories(m_Temp.Path());
    // A regular file stands where a parent folder is needed, so the data directory cannot be
    // created.
    WriteText(m_Temp.Path() / "blocker", "a file, not a directory");
    CapturedLog log;
    SettingStore store(m_Temp.Path() / "blocker" / "data");
    store.SetBool("Setting.Vibration", true);
    auto saved = store.Save();
    EXPECT_FALSE(saved.Ok);
    // The failure comes before any file is opened, so the message is expected to name the
    // directory.
    EXPECT_NE(saved.Message.find((m_Temp.Path() / "blocker" / "data").string()), std::string::npos)
        << saved.Message;
    EXPECT_TRUE(store.GetBool("Setting.Vibration"));
    EXPECT_EQ(ReadText(m_Temp.Path() / "blocker"), "a file, not a directory");
}

// The data directory given to the game is a file: nothing can be read or written below it, and the
// file itself is never touched.
TEST_F(SettingStoreTest, ADataDirectoryThatIsAFileStartsEmptyAndRefusesToSave) {
    std::filesystem::create_directories(m_Temp.Path());
    const std::filesystem::path notADirectory = m_Temp.Path() / "data";
    WriteText(notADirectory, "a file, not a directory");
    CapturedLog log;
    SettingStore store(notADirectory);
    const auto loaded = store.Load();
    // Unlike a directory that does not exist yet, this is no first start: the path can never hold
    // a settings file, and Load has to say so.
    EXPECT_FALSE(loaded.Ok);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_NE(loaded.Message.find((notADirectory / "settings.json").string()), std::string::npos)
        << loaded.Message;
    EXPECT_NE(loaded.Message.find("Not a directory"), std::string::npos) << loaded.Message;

    store.SetInt("Setting.GameCoin", 3);
    const auto saved = store.Save();
    EXPECT_FALSE(saved.Ok);
    EXPECT_NE(saved.Message.find(notADirectory.string()), std::string::npos) << saved.Message;
    // The entire message returned to the caller also stands in a log line, so the cause is
    // recorded even if the caller ignores the result.
    EXPECT_TRUE(log.Contains(saved.Message));
    EXPECT_EQ(store.GetInt("Setting.GameCoin"), 3);
    EXPECT_EQ(ReadText(notADirectory), "a file, not a directory");
}

}  // namespace
