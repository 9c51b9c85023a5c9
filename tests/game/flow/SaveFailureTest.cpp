// The phone's storage fills up during play: every save of the settings and every analytics report
// fails. The game plays on with the values in memory, says why each write failed, and the store
// from before is left exactly as it was. Tests run as root, whom permissions do not stop, so the
// failures are made the way the kernel makes them: the analytics file is the device that answers
// every write with "no space", and a file-size limit refuses a settings file larger than the old one.

#include "flow/GameEntry.h"
#include "framework/component/SettingComponent.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "ui/UIExtension.h"
#include "ui/form/GameMainForm.h"
#include "ui/form/MenuMainForm.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

// While it lives, no file of this process may grow past `bytes`: a write beyond stops short and the
// next one fails with EFBIG (instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_Limit);
        rlimit limited = m_Limit;
        limited.rlim_cur = bytes;
        m_Applied = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_Limit);
        std::signal(SIGXFSZ, m_Signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Applied() const { return m_Applied; }

private:
    rlimit m_Limit{};
    void (*m_Signal)(int) = SIG_DFL;
    bool m_Applied = false;
};

using tervane::GameEntry;
using tervane::UIExtension;
using tervane::UIFormId;

TEST(SaveFailure, OnAFullDiskTheGamePlaysOnAndTheOldStoreStaysWhole) {
    const std::string before = "{\"Setting.GameCoin\": 7, \"Setting.GameLevel\": 2}\n";
    tervane::test::LogCapture log;
    // Room for the old store and no more: the launch's first save already runs out of space.
    FileSizeLimit full(before.size());
    ASSERT_TRUE(full.Applied());
    tervane::test::HeadlessGame::Options options;
    options.initialSettings = before;
    tervane::test::HeadlessGame game(options);
    const std::filesystem::path data = game.DataDirectory();
    std::filesystem::create_symlink("/dev/full", data / "analytics.jsonl");

    tervane::MenuMainForm* menu = nullptr;
    for (int i = 0; i < 400 && menu == nullptr; ++i) {
        game.Step();
        menu = UIExtension::GetUIForm<tervane::MenuMainForm>(UIFormId::MenuMainForm);
    }
    ASSERT_NE(menu, nullptr) << "the launch saves fail, and the game still reaches the menu";
    menu->OnStartButtonClick();
    game.Step(30);
    EXPECT_NE(UIExtension::GetUIForm<tervane::GameMainForm>(UIFormId::GameMainForm), nullptr)
        << "the level starts although its start cannot be reported";

    EXPECT_TRUE(log.Contains("Could not save the settings"));
    EXPECT_TRUE(log.Contains((data / "settings.json").string()));
    EXPECT_TRUE(log.Contains("File too large"));
    EXPECT_TRUE(log.Contains("Analytics: cannot append to '" + (data / "analytics.jsonl").string() +
                             "': No space left on device"));
    EXPECT_EQ(GameEntry::Setting()->GetInt("Setting.GameCoin"), 7);
    EXPECT_EQ(tervane::test::ReadText(data / "settings.json"), before);
}

}  // namespace
