#include "flow/Constant.h"
#include "framework/setting/SettingStore.h"
#include "sdk/LevelString.h"
#include "tests/game/support/GameProcess.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

using tervane::test::GameProcess;
using Clock = GameProcess::Clock;
using Milliseconds = std::chrono::milliseconds;

// The sanitizer build repeats what the normal build does at a third of its speed: half the kills there.
constexpr int Kills = tervane::test::UnderAddressSanitizer ? 100 : 200;
// A timed kill lands this long after the start: from the loading of the assets to the first levels.
constexpr int EarliestKillMs = 100;
constexpr int LatestKillMs = 1500;
// A kill on a line (a moment just before or among the settlement's saves) lands this long after it,
// at most; a run that never prints the line is killed at the cap (later in the slower sanitizer build).
constexpr int AfterLineMs = tervane::test::UnderAddressSanitizer ? 250 : 40;
constexpr int LineCapMs = tervane::test::UnderAddressSanitizer ? 10000 : 5000;
// Lines after which the settings are written: the settlement opens (the next level is saved), a
// rewarded ad pays (the level, then the coins), a level starts (nothing new to save).
constexpr std::array<const char*, 3> KillLines = {"Analytics: mission completed", "watched to the end",
                                                  "Analytics: mission begin"};

// What the settings file holds of the progress.
struct Progress {
    int level = 0;
    int coins = 0;
};

// Tells of the writes into a data directory's settings file. A save ends by renaming its temporary
// file onto settings.json (or, were it written in place, by closing the file); only then is the new
// content the file's. A write into the file itself is seen too: a reader may land in its middle.
class SaveWatch {
public:
    /// What happened to the settings file since the last look.
    struct Changes {
        bool saved = false;    ///< a save completed
        bool written = false;  ///< the file was written in place
    };

    explicit SaveWatch(const std::filesystem::path& directory) {
        m_Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_Fd < 0 ||
            ::inotify_add_watch(m_Fd, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY) < 0) {
            ADD_FAILURE() << "cannot watch " << directory;
        }
    }
    ~SaveWatch() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    int Fd() const { return m_Fd; }

    /// The changes to the settings file since the last call.
    Changes Take() {
        Changes changes;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t count = ::read(m_Fd, buffer, sizeof(buffer));
            if (count <= 0) {
                return changes;
            }
            for (ssize_t offset = 0; offset < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0 && framework::SettingStore::FileName == event->name) {
                    changes.saved = changes.saved || (event->mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) != 0;
                    changes.written = changes.written || (event->mask & IN_MODIFY) != 0;
                }
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_Fd = -1;
};

// The progress in the settings file as it is now, read as a player's next start would find it but
// without touching the directory (the game may be writing there); nullopt with `error` when the
// file is missing or does not parse.
std::optional<Progress> ReadProgress(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = tervane::test::ReadText(file);
    if (!text) {
        error = "no settings file";
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        error = "the settings file does not parse:\n" + *text;
        return std::nullopt;
    }
    Progress progress;
    progress.level = json.value(std::string(tervane::Constant::Setting::GameLevel), 0);
    progress.coins = json.value(std::string(tervane::Constant::Setting::GameCoin), 0);
    return progress;
}

// A headless autoplayed run killed with SIGKILL at random moments, again and again on the same data
// directory. After every kill the settings file parses, holds nothing older than the last save seen
// to complete, and the next start goes on from it: its first save and its first level are the ones
// stored.
TEST(CrashSafety, AGameKilledAtRandomMomentsKeepsItsLastSaveAndGoesOnFromIt) {
    tervane::test::TempDirectory data;
    const std::filesystem::path file = data.Path() / framework::SettingStore::FileName;
    SaveWatch watch(data.Path());
    std::mt19937 random(20240611);
    std::optional<Progress> stored;  // what the last kill left
    int killsOnLines = 0;
    int killsAfterProgress = 0;
    const auto started = Clock::now();

    for (int run = 0; run < Kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const bool onLine = std::uniform_int_distribution<int>(0, 2)(random) == 0;
        const char* killLine =
            KillLines[std::uniform_int_distribution<std::size_t>(0, KillLines.size() - 1)(random)];
        const int afterLineMs = std::uniform_int_distribution<int>(0, AfterLineMs)(random);
        const auto start = Clock::now();
        auto killAt = start + Milliseconds(onLine ? LineCapMs
                                                  : std::uniform_int_distribution<int>(EarliestKillMs,
                                                                                       LatestKillMs)(random));
        bool lineSeen = false;

        GameProcess game({"--headless", "--autoplay", "--ads", "ready", "--seed", std::to_string(run + 1),
                          "--log-level", "info", "--data-dir", data.Path().string()},
                         {"LANG=en_US.UTF-8", "LC_ALL="});
        std::optional<Progress> lastSaved;  // the newest content seen after a completed save
        bool firstSave = true;
        bool firstLevel = true;
        const auto onChanges = [&](SaveWatch::Changes changes) {
            if (!changes.saved && !changes.written) {
                return;
            }
            std::string error;
            const std::optional<Progress> saved = ReadProgress(file, error);
            if (!saved) {
                ADD_FAILURE() << "a reader found the file half-written: " << error;
                return;
            }
            if (!changes.saved) {
                return;
            }
            if (firstSave && stored) {
                EXPECT_EQ(saved->level, stored->level) << "the launch writes back the stored level";
                EXPECT_EQ(saved->coins, stored->coins) << "the launch writes back the stored coins";
            }
            firstSave = false;
            lastSaved = saved;
        };
        const auto onLineRead = [&](const std::string& line) {
            if (const auto begin = line.find("Analytics: mission begin ");
                begin != std::string::npos && firstLevel) {
                firstLevel = false;
                if (stored) {
                    EXPECT_NE(line.find(tervane::LevelString(stored->level), begin), std::string::npos)
                        << "the first level of a start is the stored one: " << line;
                }
            }
            if (onLine && !lineSeen && line.find(killLine) != std::string::npos) {
                lineSeen = true;
                killAt = Clock::now() + Milliseconds(afterLineMs);
            }
        };

        while (Clock::now() < killAt && !game.OutputEnded()) {
            const auto left = std::chrono::duration_cast<Milliseconds>(killAt - Clock::now());
            std::array<pollfd, 2> waits{pollfd{game.OutputFd(), POLLIN, 0}, pollfd{watch.Fd(), POLLIN, 0}};
            ::poll(waits.data(), waits.size(), static_cast<int>(std::max<long>(left.count(), 0)));
            onChanges(watch.Take());
            for (const std::string& line : game.ReadAvailableLines()) {
                onLineRead(line);
            }
        }
        ASSERT_FALSE(game.OutputEnded()) << "the game ended by itself:\n" << game.Tail();
        game.Kill();
        ASSERT_EQ(game.Wait(), 128 + SIGKILL) << game.Tail();
        // Saves that completed in the last moments before the kill.
        onChanges(watch.Take());
        killsOnLines += lineSeen ? 1 : 0;

        // A next start finds the file whole; a temporary file of a save cut short is not taken for it.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "the store was found damaged: " << entry.path();
        }
        std::string error;
        const std::optional<Progress> left = ReadProgress(file, error);
        framework::SettingStore store(data.Path());
        const framework::SettingLoadResult load = store.Load();
        ASSERT_TRUE(load.Ok) << load.Message;
        if (!lastSaved && !stored) {
            // Killed before its first save: a first start again.
            EXPECT_EQ(load.Status, framework::SettingLoadStatus::FirstStart);
            continue;
        }
        ASSERT_TRUE(left) << error;
        ASSERT_EQ(load.Status, framework::SettingLoadStatus::Loaded);
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "settings.json.tmp"));
        const Progress now{store.GetInt(tervane::Constant::Setting::GameLevel),
                           store.GetInt(tervane::Constant::Setting::GameCoin)};
        EXPECT_EQ(now.level, left->level) << "the store loads the file, not a temporary one";
        EXPECT_EQ(now.coins, left->coins);
        // Nothing older than the last completed save, nothing lost from the runs before.
        if (lastSaved) {
            EXPECT_GE(now.level, lastSaved->level);
            EXPECT_GE(now.coins, lastSaved->coins);
        }
        if (stored) {
            EXPECT_GE(now.level, stored->level) << "the level went back";
            EXPECT_GE(now.coins, stored->coins) << "coins were lost";
            killsAfterProgress += now.level > stored->level || now.coins > stored->coins ? 1 : 0;
        }
        stored = now;
        if (HasFailure()) {
            return;  // one broken run is enough to read; the next ones build on it
        }
    }
    ASSERT_TRUE(stored);
    std::printf("%d kills in %.1f s (%d on a line, %d after progress): level %d, %d coins\n", Kills,
                std::chrono::duration<double>(Clock::now() - started).count(), killsOnLines,
                killsAfterProgress, stored->level, stored->coins);
    // The kills reached past the start-up into the levels' settlements.
    EXPECT_GT(stored->level, 10);
    EXPECT_GT(killsOnLines, Kills / 10);
}

}  // namespace
