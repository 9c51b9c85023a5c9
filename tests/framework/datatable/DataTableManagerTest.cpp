/*
 * Tests loading text and byte assets into named, typed tables through a DataTableManager. The
 * fixture puts a ResourceManager over two asset roots, the checked-in fixtures and a temporary
 * directory, and its callbacks append each finished load to m_Ended. A request made with
 * LoadDataTable ends later: Frame lets the reads finish, updates the resource manager and then the
 * table manager, after which a test inspects m_Ended and the tables. Refusals take the same route
 * as loads, so a test needs a Frame before it can expect either outcome.
 */
#include "framework/datatable/BinaryRowWriter.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/resource/ResourceManager.h"
#include "tests/framework/datatable/ExampleLevelRow.h"
#include "tests/framework/datatable/ExampleSoundRow.h"
#include "tests/framework/resource/TempAssetRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace framework {
namespace {

using tervane::test::ExampleLevelRow;
using tervane::test::ExampleSoundRow;
using tervane::test::TempAssetRoot;

constexpr const char* LevelAsset = "Assets/GameMain/DataTables/Level.txt";

// One finished load, whichever callback reported it. The callbacks fill it by position with
// braces, so the order of the fields here must match the order of the values there.
struct Ended {
    bool ok = false;
    std::string tableName;  // success only
    std::string assetName;
    std::string message;  // failure only
    std::any userData;
};

class DataTableManagerTest : public ::testing::Test {
protected:
    // The temporary root is added next to the fixture root so that a test can write an asset of
    // its own and load it by the usual kind of asset name.
    DataTableManagerTest() {
        m_Resources.AddAssetRoot(std::filesystem::path(TERVANE_TEST_FIXTURES) / "datatable");
        m_Resources.AddAssetRoot(m_Temp.Path());
        m_Tables = MakeManager();
    }

    // Builds a manager with no tables that knows both row types. Registration has to precede a
    // load: table "Level" looks for the row type "DRLevel", and a name without a registered type
    // is refused. The callbacks write to the fixture's m_Ended, so results from a replaced manager
    // and its successor would land in the same list.
    std::unique_ptr<DataTableManager> MakeManager() {
        auto tables = std::make_unique<DataTableManager>(m_Resources);
        tables->RegisterRowType<ExampleSoundRow>("DRSound");
        tables->RegisterRowType<ExampleLevelRow>("DRLevel");
        tables->SetLoadCallbacks(
            {[this](const std::string& table, const std::string& asset, float, const std::any& data) {
                 m_Ended.push_back({true, table, asset, {}, data});
             },
             [this](const std::string& asset, const std::string& message, const std::any& data) {
                 m_Ended.push_back({false, {}, asset, message, data});
             }});
        return tables;
    }

    // The order matters: the wait makes the reads complete, the resource update hands them over,
    // and the table update comes last, so one call is enough to end what was requested before it.
    void Frame() {
        m_Resources.WaitForPendingReads();
        m_Resources.Update();
        m_Tables->Update();
    }

    TempAssetRoot m_Temp;
    ResourceManager m_Resources;
    // Declared after m_Resources, which it is constructed with, so that it is destroyed first.
    std::unique_ptr<DataTableManager> m_Tables;
    std::vector<Ended> m_Ended;
};

TEST_F(DataTableManagerTest, TableNamesPickTheRowTypeByTheirFirstPart) {
    struct Case {
        const char* tableName;
        // An empty string and null differ here: "" expects a loaded table that has no name of its
        // own, null expects a refusal.
        const char* ownName;  // the loaded table's own name; null when the load is refused
        const char* why;      // part of the refusal message
    };
    // columns: table name, own name of the loaded level table, reason for a refusal
    const Case cases[] = {
        {"Level", "", nullptr},                                       // plain name: row type DRLevel
        {"Level_Hard", "Hard", nullptr},                              // the part after '_' names the table
        {"A_B_C", nullptr, "more than one '_'"},                      // never split further
        {"Weapon", nullptr, "no row type 'DRWeapon' is registered"},  // valid name, unknown row type
        {"_Hard", nullptr, "nothing before its '_'"},                 // would look for a row type named "DR"
        {"Level_", nullptr, "nothing after its '_'"},                 // would silently stand for "Level"
        {"", nullptr, "the table name is empty"},                     // no name at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableName);
        m_Ended.clear();
        // A fresh manager for each case keeps the count check honest: with a shared one, the
        // tables of "Level" and "Level_Hard" would still be there when "A_B_C" expects a count of
        // 0.
        m_Tables = MakeManager();
        // The text is wrapped as a std::string because any_cast needs the exact type; a bare
        // literal would be stored as a const char* and the cast below would throw.
        m_Tables->LoadDataTable(c.tableName, LevelAsset, 100, std::any(std::string("preload")));
        EXPECT_TRUE(m_Ended.empty());  // not even a refusal ends inside the request
        Frame();
        ASSERT_EQ(m_Ended.size(), 1u);
        EXPECT_EQ(std::any_cast<std::string>(m_Ended[0].userData), "preload");
        EXPECT_EQ(m_Ended[0].assetName, LevelAsset);
        if (c.ownName) {
            EXPECT_TRUE(m_Ended[0].ok) << m_Ended[0].message;
            EXPECT_EQ(m_Ended[0].tableName, c.tableName);
            // The table is looked up by its own name, not by the name it was requested under:
            // "Level_Hard" is found as "Hard" among the level tables.
            const auto* table = m_Tables->GetDataTable<ExampleLevelRow>(c.ownName);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->Name(), c.ownName);
            EXPECT_EQ(table->Count(), 3);
        } else {
            EXPECT_FALSE(m_Ended[0].ok);
            EXPECT_NE(m_Ended[0].message.find(c.why), std::string::npos) << m_Ended[0].message;
            // The message must also quote the requested name, so the empty name has to appear as
            // ''.
            EXPECT_NE(m_Ended[0].message.find(std::string("'") + c.tableName + "'"), std::string::npos);
            EXPECT_EQ(m_Tables->Count(), 0);
        }
    }
}

TEST_F(DataTableManagerTest, TablesOfOneRowTypeCoexistByName) {
    // The same asset may back several tables; only the pair of row type and own name has to
    // differ.
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    m_Tables->LoadDataTable("Level_Hard", LevelAsset, 100);
    m_Tables->LoadDataTable("Sound", "Assets/GameMain/DataTables/Sound.txt", 100);
    Frame();
    EXPECT_EQ(m_Tables->Count(), 3);
    EXPECT_TRUE(m_Tables->HasDataTable<ExampleLevelRow>());
    EXPECT_TRUE(m_Tables->HasDataTable<ExampleLevelRow>("Hard"));
    // "Hard" exists for level rows only, so a lookup with another row type must miss it.
    EXPECT_FALSE(m_Tables->HasDataTable<ExampleSoundRow>("Hard"));

    const auto* sounds = m_Tables->GetDataTable<ExampleSoundRow>();
    ASSERT_NE(sounds, nullptr);
    const ExampleSoundRow* coin = sounds->GetDataRow(10001);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->AssetName(), "coin");
    EXPECT_TRUE(coin->Loop());
    EXPECT_FLOAT_EQ(coin->MaxDistance(), 25.5f);

    EXPECT_TRUE(m_Tables->DestroyDataTable<ExampleLevelRow>("Hard"));
    // Destroying a table that is no longer there returns false, and the unnamed level table is
    // untouched by either call.
    EXPECT_FALSE(m_Tables->DestroyDataTable<ExampleLevelRow>("Hard"));
    EXPECT_TRUE(m_Tables->HasDataTable<ExampleLevelRow>());
    EXPECT_EQ(m_Tables->Count(), 2);
}

TEST_F(DataTableManagerTest, ATableCannotBeLoadedTwiceNorWhileLoading) {
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    // The second request comes before any Frame, so the first is still in flight. It gets its own
    // entry in m_Ended, after the success of the first.
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    Frame();
    ASSERT_EQ(m_Ended.size(), 2u);
    EXPECT_TRUE(m_Ended[0].ok);
    EXPECT_NE(m_Ended[1].message.find("already loading"), std::string::npos) << m_Ended[1].message;

    // Now the table exists, so the refusal gives a different reason than during loading, and the
    // rows already loaded stay available.
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    Frame();
    ASSERT_EQ(m_Ended.size(), 3u);
    EXPECT_NE(m_Ended[2].message.find("already loaded"), std::string::npos) << m_Ended[2].message;
    EXPECT_EQ(m_Tables->GetDataTable<ExampleLevelRow>()->Count(), 3);
}

TEST_F(DataTableManagerTest, FailedLoadsKeepNothingAndSayWhy) {
    struct Case {
        const char* assetName;
        std::string message;
    };
    // columns: asset loaded as table "Level", expected part of the failure message
    const Case cases[] = {
        // a bad row after a good one: the good one is not kept either
        {"Assets/GameMain/DataTables/BadLevel.txt",
         "Assets/GameMain/DataTables/BadLevel.txt:4: column 3 (Theme): expected an integer, found 'two'"},
        // no such file under any root
        {"Assets/GameMain/DataTables/Nope.txt",
         "asset 'Assets/GameMain/DataTables/Nope.txt' not found; tried"},
        // the file exists, but the name is refused before any file access
        {"Assets/GameMain/../DataTables/Level.txt", "rejected"},
    };
    // The cases share one manager on purpose: each load reuses the name "Level", so a failure that
    // left the name taken would make the next case report the wrong message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assetName);
        m_Ended.clear();
        m_Tables->LoadDataTable("Level", c.assetName, 100);
        Frame();
        ASSERT_EQ(m_Ended.size(), 1u);
        EXPECT_FALSE(m_Ended[0].ok);
        EXPECT_EQ(m_Ended[0].assetName, c.assetName);
        EXPECT_NE(m_Ended[0].message.find(c.message), std::string::npos) << m_Ended[0].message;
        EXPECT_FALSE(m_Tables->HasDataTable<ExampleLevelRow>());
        // A load that failed must also leave the count of running loads, or it would still block
        // its name.
        EXPECT_EQ(m_Tables->LoadingCount(), 0);
    }
    // A failed load leaves the name free for a good one.
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    Frame();
    EXPECT_TRUE(m_Tables->HasDataTable<ExampleLevelRow>());
}

TEST_F(DataTableManagerTest, ByteAssetsAreReadInTheByteForm) {
    // Two levels of writers: the inner one collects the fields of a row, and WriteRow adds those
    // bytes to the table as one framed row.
    BinaryRowWriter table;
    for (int id : {5, 6}) {
        BinaryRowWriter row;
        // The writes must follow the order in which ExampleSoundRow reads its fields. The byte
        // form holds no column names, so a swapped pair would be read as other values or fail. The
        // values vary with the id: row 6 gets "sound6", -6 and true.
        row.WriteInt(id);
        row.WriteString("sound" + std::to_string(id));
        row.WriteInt(-id);
        row.WriteBool(id == 6);
        row.WriteFloat(0.25f);
        row.WriteFloat(0.0f);
        row.WriteFloat(50.0f);
        table.WriteRow(row.Bytes());
    }
    // The path leaves out the leading "Assets/" that the asset name below has.
    m_Temp.Write("GameMain/DataTables/Sound.bytes", table.Bytes());

    m_Tables->LoadDataTable("Sound", "Assets/GameMain/DataTables/Sound.bytes", 100);
    Frame();
    const auto* sounds = m_Tables->GetDataTable<ExampleSoundRow>();
    // The message is taken from m_Ended only if something ended, since indexing an empty vector is
    // undefined.
    ASSERT_NE(sounds, nullptr) << (m_Ended.empty() ? "" : m_Ended[0].message);
    EXPECT_EQ(sounds->Count(), 2);
    EXPECT_EQ(sounds->GetDataRow(6)->AssetName(), "sound6");
    EXPECT_EQ(sounds->GetDataRow(6)->Priority(), -6);
    EXPECT_TRUE(sounds->GetDataRow(6)->Loop());
}

TEST_F(DataTableManagerTest, AManagerDestroyedWithALoadInFlightIsNotCalledBack) {
    m_Tables->LoadDataTable("Level", LevelAsset, 100);
    // The manager goes before the read is delivered, while the fixture and m_Ended live on, so a
    // callback that still got through would be seen.
    m_Tables.reset();
    m_Resources.WaitForPendingReads();
    m_Resources.Update();  // the load arrives for a manager that is gone
    EXPECT_TRUE(m_Ended.empty());
    // The resource manager must finish its side of the load even though nobody is left to receive
    // it.
    EXPECT_EQ(m_Resources.LoadingCount(), 0);
}

}  // namespace
}  // namespace framework
