/*
 * Checks that the attribution key, read from an environment variable, switches the recording of
 * the app open on, and that the key itself shows up in neither the log nor the saved files. A
 * KeyedRun prepares the variable and captures the log, so it has to exist before the HeadlessGame
 * starts and outlive it. The tests then look at the component, the data directory and the captured
 * text.
 */
#include "app/GameStartup.h"
#include "framework/component/FrameworkRoot.h"
#include "sdk/TenjinEvent.h"
#include "tests/game/support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace {

using tervane::test::HeadlessGame;

// Sets the attribution key for the life of the object, and routes every log line into a string.
class KeyedRun {
public:
    explicit KeyedRun(const char* key) : m_Previous(spdlog::default_logger()) {
        if (key != nullptr) {
            setenv(tervane::AttributionKeyVariable, key, 1);
        } else {
            // A key already set in the shell that started the tests would otherwise reach the run
            // that is meant to have none.
            unsetenv(tervane::AttributionKeyVariable);
        }
        auto logger = std::make_shared<spdlog::logger>(
            "keyed", std::make_shared<spdlog::sinks::ostream_sink_mt>(m_Log));
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    // The previous logger returns before m_Log is destroyed, because the capturing sink writes
    // into that stream by reference.
    ~KeyedRun() {
        spdlog::set_default_logger(m_Previous);
        unsetenv(tervane::AttributionKeyVariable);
    }
    std::string Log() const { return m_Log.str(); }

private:
    std::shared_ptr<spdlog::logger> m_Previous;
    std::ostringstream m_Log;
};

// A file that cannot be opened reads as an empty string, so a search that finds nothing does not
// prove that the file exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

tervane::TenjinEvent* Attribution(HeadlessGame& game) {
    return game.Game().Framework().EntryObject()->GetComponent<tervane::TenjinEvent>();
}

TEST(Attribution, AKeyFromTheEnvironmentRecordsTheAppOpenAndIsNeverLoggedOrWritten) {
    constexpr const char* Key = "k3y-Attr-9Qz71";
    KeyedRun run(Key);
    {
        // The inner scope ends the game before the log is searched, so lines written during
        // shutdown are covered too.
        HeadlessGame game(HeadlessGame::Options{});
        game.Step(300);  // launch, preload, menu, the banner's show, the settings saved
        ASSERT_NE(Attribution(game), nullptr);
        EXPECT_TRUE(Attribution(game)->IsConnected());
        const std::string analytics = ReadAll(game.DataDirectory() / "analytics.jsonl");
        EXPECT_NE(analytics.find("\"AppOpen\""), std::string::npos);
        // The count keeps the search honest: over an empty directory it would pass without
        // checking anything.
        int files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game.DataDirectory())) {
            if (entry.is_regular_file()) {
                ++files;
                EXPECT_EQ(ReadAll(entry.path()).find(Key), std::string::npos) << entry.path();
            }
        }
        EXPECT_GE(files, 2) << "the settings and the analytics were written";
    }
    EXPECT_NE(run.Log().find("Attribution: app open recorded"), std::string::npos);
    EXPECT_EQ(run.Log().find(Key), std::string::npos) << "the key is never logged";
}

TEST(Attribution, WithoutAKeyNothingIsRecorded) {
    KeyedRun run(nullptr);
    HeadlessGame game(HeadlessGame::Options{});
    game.Step(10);
    ASSERT_NE(Attribution(game), nullptr);
    EXPECT_FALSE(Attribution(game)->IsConnected());
    EXPECT_EQ(ReadAll(game.DataDirectory() / "analytics.jsonl").find("AppOpen"), std::string::npos);
}

}  // namespace
