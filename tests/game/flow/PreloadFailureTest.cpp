/*
 * Starts a headless game for each case with one preload asset shadowed by a damaged copy, then
 * checks that the game is still in the preload procedure after 60 frames and that the log names
 * the damaged file. The copy lies in a temporary directory passed as an extra asset root, under
 * the same relative path as the real asset.
 */
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedurePreload.h"
#include "framework/component/ServiceComponents.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tervane::GameEntry;

TEST(PreloadFailure, ABrokenOrMissingAssetKeepsThePreloadAndSaysWhere) {
    // shadowed asset, its content (empty: a missing file is made by an empty root), what the message names
    struct Case {
        const char* asset;
        const char* content;
        const char* expected;
    };
    const Case cases[] = {
        {"GameMain/DataTables/Level.txt", "\t1\t\t1\t0\tMain\n\t2\t\ttwo\t0\tMain\n",
         "Assets/GameMain/DataTables/Level.txt:2: column 3 (Theme)"},
        {"GameMain/DataTables/Character.txt", "\t10101\t\t0\n\t10101\t\t5\n",
         "Assets/GameMain/DataTables/Character.txt:2"},
        {"GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\n", "DefaultConfig.txt"},
        {"GameMain/Localization/English/Dictionaries/Default.xml", "<Dictionaries><Dictionary Language=\"English\">",
         "Default.xml"},
    };
    for (const Case& c : cases) {
        tervane::test::TempDirectory shadow;
        const auto path = shadow.Path() / c.asset;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << c.content;
        tervane::test::LogCapture log;
        tervane::test::HeadlessGame::Options options;
        options.extraAssetRoots = {shadow.Path()};
        tervane::test::HeadlessGame game(options);
        game.Step(60);
        EXPECT_NE(dynamic_cast<tervane::ProcedurePreload*>(GameEntry::Procedure()->CurrentProcedure()), nullptr)
            << c.asset << ": the preload waits";
        EXPECT_TRUE(log.Contains(c.expected)) << c.asset << " should be named as " << c.expected;
    }
}

}  // namespace
