/*
 * Samples the game's components after each frame, turns what it sees into per-level records and
 * run totals, and writes them out as a JSON report. A small state machine around m_InLevel opens a
 * record when play starts, updates the last record while the level lasts, and closes it once the
 * game leaves the main procedure. The early check and the final write share one temporary-file
 * path, so a folder that refuses new files shows up before the run.
 */
#include "app/RunRecorder.h"

#include "engine/core/Engine.h"
#include "flow/CoinComponent.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace tervane::app {
namespace {
const char* EndName(RunRecorder::End end) {
    switch (end) {
        case RunRecorder::End::Levels:
            return "levels";
        case RunRecorder::End::MaxFrames:
            return "max-frames";
        case RunRecorder::End::Quit:
            return "quit";
        // Running falls through to the final return, so a report written before any SetEnd says
        // "running".
        case RunRecorder::End::Running:
            break;
    }
    return "running";
}

// Appends to the whole file name: "out/run.json" gives "out/run.json.tmp" in the same folder, so
// the later rename stays within one directory.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

// Writes `text` to the temporary file of the report at `path`; errors name the report.
bool WriteTemporary(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream file(TemporaryBeside(path), std::ios::binary | std::ios::trunc);
    if (!file) {
        std::error_code cause(errno, std::generic_category());
        error = fmt::format("cannot write the report '{}': {}", path.string(), cause.message());
        return false;
    }
    file << text;
    // Closing flushes what is still buffered, so a full disk may show up only here; the stream is
    // tested afterwards for that reason.
    file.close();
    if (!file) {
        error = fmt::format("cannot write the report '{}': the write failed", path.string());
        return false;
    }
    return true;
}
}  // namespace

void RunRecorder::AfterFrame() {
    ++m_Frames;
    auto* engine = engine::Engine::Current();
    const double seconds = engine != nullptr ? engine->GetTime().DeltaTime() : 0.0;
    m_GameSeconds += seconds;
    if (auto* coin = GameEntry::Coin()) {
        m_Coins = coin->AllCoin();
    }
    if (auto* level = GameEntry::Level()) {
        m_ShownLevel = level->ShowPlayerLevel();
    }
    auto* settle = GameEntry::Settle();
    auto* game = GameEntry::Game();
    auto* procedures = GameEntry::Procedure();
    // The totals above are already updated; without these components the level state stays as it
    // was.
    if (settle == nullptr || game == nullptr || procedures == nullptr) {
        return;
    }
    const bool inMain = dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) != nullptr;
    if (!m_InLevel && inMain && settle->IsGaming()) {
        m_InLevel = true;
        m_LeftCounted = false;
        Level level;
        level.shownLevel = m_ShownLevel;
        m_Levels.push_back(level);
        return;  // the start frame itself is the menu's
    }
    if (!m_InLevel) {
        return;
    }
    // m_InLevel is set only together with a push, so the list is not empty here.
    Level& level = m_Levels.back();
    level.enemies = game->GetEnemyGroupCount();
    level.enemiesDead = game->GetDeathEnemyGroupCount();
    if (!level.won) {
        ++level.frames;
        level.gameSeconds += seconds;
        level.won = settle->IsSuccess();
        // Overwritten up to and including the winning frame, so it ends as the balance at the win:
        // 120 then and 170 later make coinsPaid 50.
        m_CoinsAtWin = m_Coins;
    } else {
        level.coinsPaid = m_Coins - m_CoinsAtWin;
        if (UIExtension::HasUIForm(UIFormId::TestAdForm)) {
            level.adSeconds += engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0;
        }
    }
    // A level is over once the game has left it; a won one counts as completed from then on.
    if (!inMain) {
        if (level.won && !m_LeftCounted) {
            ++m_LevelsCompleted;
            m_LeftCounted = true;
        }
        // A level left without a win ends here too; its record stays, with won false, and is not
        // counted as completed.
        m_InLevel = false;
    }
}

// Counts a win from its own frame, so it runs one ahead of LevelsCompleted until that level is
// left.
int RunRecorder::LevelsWon() const {
    return static_cast<int>(
        std::count_if(m_Levels.begin(), m_Levels.end(), [](const Level& l) { return l.won; }));
}

nlohmann::json RunRecorder::ToJson() const {
    // An explicit array, so that a run without levels gives [] and not null.
    nlohmann::json levels = nlohmann::json::array();
    for (const Level& level : m_Levels) {
        levels.push_back({{"shownLevel", level.shownLevel},
                          {"won", level.won},
                          {"frames", level.frames},
                          {"gameSeconds", level.gameSeconds},
                          {"enemies", level.enemies},
                          {"enemiesDead", level.enemiesDead},
                          {"coinsPaid", level.coinsPaid},
                          {"adSeconds", level.adSeconds}});
    }
    return {{"seed", m_Seed},           {"end", EndName(m_End)},
            {"frames", m_Frames},       {"gameSeconds", m_GameSeconds},
            {"levelsWon", LevelsWon()}, {"levelsCompleted", m_LevelsCompleted},
            {"coins", m_Coins},         {"shownLevel", m_ShownLevel},
            {"levels", levels}};
}

bool RunRecorder::Write(const std::filesystem::path& path, std::string& error) const {
    if (!WriteTemporary(path, ToJson().dump(2) + "\n", error)) {
        return false;
    }
    const std::filesystem::path temporary = TemporaryBeside(path);
    std::error_code cause;
    std::filesystem::rename(temporary, path, cause);
    if (cause) {
        // A separate code for the clean-up, so that the message below still names why the rename
        // failed.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = fmt::format("cannot write the report '{}': {}", path.string(), cause.message());
        return false;
    }
    return true;
}

bool RunRecorder::CheckWritable(const std::filesystem::path& path, std::string& error) {
    std::error_code cause;
    // The temporary file could be written beside a directory, and only the final rename would
    // fail, so this case is tested first.
    if (std::filesystem::is_directory(path, cause)) {
        error = fmt::format("cannot write the report '{}': it is a directory", path.string());
        return false;
    }
    if (!WriteTemporary(path, "", error)) {
        return false;
    }
    // Only the temporary file is touched, so an earlier report at the path survives the check.
    std::filesystem::remove(TemporaryBeside(path), cause);
    return true;
}

}  // namespace tervane::app
