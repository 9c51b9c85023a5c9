#include "app/GameStartup.h"
#include "entity/AssetUtility.h"
#include "flow/DRMusic.h"
#include "framework/datatable/DataTableParser.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/SoundFileFallback.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every row of the music table leads to a committed file: the game names music ".mp3" and the
// loops are authored as WAV, so this fails when a row names a loop that was never made.
TEST(MusicAssets, EveryMusicRowResolvesToAFileThroughItsStandIn) {
    framework::ResourceManager resources(framework::ResourceManagerSettings{false});
    for (const auto& root : tervane::DefaultAssetRoots()) {
        resources.AddAssetRoot(root);
    }
    const auto table =
        tervane::test::ReadText(tervane::DefaultAssetRoots().front() / "GameMain/DataTables/Music.txt");
    ASSERT_TRUE(table.has_value());
    std::vector<std::unique_ptr<framework::DataRowBase>> rows;
    std::string error;
    ASSERT_TRUE(framework::DataTableParser::Parse(
        *table, "Music.txt", [] { return std::make_unique<tervane::DRMusic>(); }, rows, error))
        << error;
    ASSERT_FALSE(rows.empty());

    framework::SoundFileFallback fallback(
        [&resources](std::string_view name) { return resources.HasAsset(name); });
    for (const auto& row : rows) {
        const std::string asset =
            tervane::AssetUtility::GetMusicAsset(static_cast<tervane::DRMusic&>(*row).AssetName());
        SCOPED_TRACE(asset);
        EXPECT_TRUE(resources.HasAsset(fallback.Resolve(asset)));
    }
}

}  // namespace
