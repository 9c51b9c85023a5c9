#include "framework/datatable/BinaryRowWriter.h"
#include "framework/datatable/DataTableManager.h"
#include "tests/framework/datatable/ExampleLevelRow.h"
#include "tests/framework/datatable/ExampleSoundRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

using tervane::test::ExampleLevelRow;
using tervane::test::ExampleSoundRow;

constexpr const char* SoundAsset = "Assets/GameMain/DataTables/Sound.txt";

std::vector<int> Ids(const std::vector<const ExampleLevelRow*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) {
        ids.push_back(row->Id());
    }
    return ids;
}

TEST(DataTableParseTest, TextSkipsHeadersCommentsAndBlankLinesWhateverTheLineEnds) {
    const std::string text =
        "\xEF\xBB\xBF#\tLevel\t\t\t\r\n"  // byte-order mark before a header line
        "#\tId\t\tTheme\tLevelEntityId\tLevelSceneName\r\n"
        "\t3\t\t1\t0\tc\r\n"
        "\r\n"                               // blank
        "\"#\"\tcommented out\t\tx\ty\tz\n"  // quoted '#' still marks a comment
        "\t \t\t \n"                         // only tabs and spaces
        "\t1\t\t2\t60001\ta\n"
        "\t2\t\t3\t0\tb";  // no final line break
    auto result = DataTableManager::ParseDataTable<ExampleLevelRow>(text, "Level.txt");
    ASSERT_TRUE(result.Ok()) << result.error;
    const DataTable<ExampleLevelRow>& table = *result.table;
    EXPECT_EQ(Ids(table.GetAllDataRows()), (std::vector<int>{3, 1, 2}));  // file order
    EXPECT_EQ(table.GetDataRow(1)->LevelEntityId(), 60001);
    EXPECT_EQ(table.GetDataRow(3)->LevelSceneName(), "c");  // no '\r' left on the last column
    EXPECT_EQ(table.GetDataRow(4), nullptr);
    EXPECT_EQ(table.MinIdDataRow()->Id(), 1);
    EXPECT_EQ(table.MaxIdDataRow()->Id(), 3);
    EXPECT_EQ(Ids(table.GetDataRows([](const ExampleLevelRow& row) { return row.Theme() >= 2; })),
              (std::vector<int>{1, 2}));
}

TEST(DataTableParseTest, AnEmptyTableHasNoRowsAndNoExtremes) {
    auto result = DataTableManager::ParseDataTable<ExampleLevelRow>("#\tonly a header\n\n", "Level.txt");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.table->Count(), 0);
    EXPECT_EQ(result.table->MinIdDataRow(), nullptr);
    EXPECT_EQ(result.table->MaxIdDataRow(), nullptr);
}

TEST(DataTableParseTest, ABadRowFailsTheTableNamingFileLineAndColumn) {
    const std::string header = "#\tId\t\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\n";
    const std::string good = "\t1\t\thit\t0\tfalse\t1\t0\t100\n";
    struct Case {
        std::string badLine;  // becomes line 3, after the header and a good row
        std::string error;
    };
    // columns: third line of the table, expected message
    const Case cases[] = {
        // too few columns: the first missing one is named
        {"\t2\t\thit\t0\tfalse\t1\t0", ":3: column 8 (MaxDistance): too few columns: expected 9, found 8"},
        // too many columns: the first extra one is named
        {"\t2\t\thit\t0\tfalse\t1\t0\t100\textra", ":3: column 9: too many columns: expected 9, found 10"},
        // text in an int column
        {"\t2\t\thit\tabc\tfalse\t1\t0\t100", ":3: column 4 (Priority): expected an integer, found 'abc'"},
        // junk after a number in a float column
        {"\t2\t\thit\t0\tfalse\t1.5x\t0\t100", ":3: column 6 (Volume): expected a number, found '1.5x'"},
        // a word that is no truth value in a bool column
        {"\t2\t\thit\t0\tmaybe\t1\t0\t100",
         ":3: column 5 (Loop): expected true, false, 1 or 0, found 'maybe'"},
        // the id of line 2 again
        {"\t1\t\tdup\t0\tfalse\t1\t0\t100", ":3: column 1 (Id): duplicate id 1, first used on line 2"},
        // bad id, bad priority and a missing column: only the first error is told
        {"\tx\t\thit\ty\tfalse\t1\t0", ":3: column 1 (Id): expected an integer, found 'x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badLine);
        auto result = DataTableManager::ParseDataTable<ExampleSoundRow>(
            header + good + c.badLine + "\n" + good, SoundAsset);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, SoundAsset + c.error);
    }
}

// The byte form of a level table, one framed row per (id, theme, entity id, scene name).
std::string LevelBytes(const std::vector<std::tuple<int, int, int, std::string>>& rows) {
    BinaryRowWriter table;
    for (const auto& [id, theme, entity, scene] : rows) {
        BinaryRowWriter row;
        row.WriteInt(id);
        row.WriteInt(theme);
        row.WriteInt(entity);
        row.WriteString(scene);
        table.WriteRow(row.Bytes());
    }
    return table.Take();
}

TEST(DataTableParseTest, ByteTablesRoundTripThroughTheWriter) {
    const std::string bytes = LevelBytes({{2, -1, 60001, "关卡二"}, {1, 3, 0, ""}, {-7, 0, INT32_MIN, "x"}});
    auto result = DataTableManager::ParseDataTable<ExampleLevelRow>(bytes, "Level.bytes");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(Ids(result.table->GetAllDataRows()), (std::vector<int>{2, 1, -7}));
    EXPECT_EQ(result.table->GetDataRow(2)->Theme(), -1);
    EXPECT_EQ(result.table->GetDataRow(2)->LevelSceneName(), "关卡二");
    EXPECT_EQ(result.table->GetDataRow(-7)->LevelEntityId(), INT32_MIN);
    EXPECT_EQ(result.table->GetDataRow(1)->LevelSceneName(), "");
}

TEST(DataTableParseTest, DamagedByteTablesFailWithRowAndFileOffset) {
    // Row 1 is bytes 0..6 (its length, then id, theme, entity id and "ab"); row 2's length is at
    // byte 7 and its content at bytes 8..13.
    const std::string whole = LevelBytes({{1, 1, 0, "ab"}, {2, 2, 0, "cd"}});
    ASSERT_EQ(whole.size(), 14u);
    std::string longPrefix = whole.substr(0, 7) + '\x7F' + whole.substr(8);
    std::string duplicate = LevelBytes({{1, 1, 0, "ab"}, {1, 2, 0, "cd"}});
    std::string shortRow =
        whole.substr(0, 7) + '\x04' + whole.substr(8, 4);  // row 2 keeps "cd"'s length only

    struct Case {
        std::string bytes;
        const char* error;
    };
    // columns: table bytes, expected message after the asset name
    const Case cases[] = {
        // the file is cut one byte short
        {whole.substr(0, 13), ":row 2: byte 7 (row length): row length 6 does not fit the 5 bytes left"},
        // the file is cut inside a length prefix
        {whole.substr(0, 7) + '\x80',
         ":row 2: byte 7 (row length): 7-bit encoded integer runs past the end of the row"},
        // a length prefix larger than the rest of the file
        {longPrefix, ":row 2: byte 7 (row length): row length 127 does not fit the 6 bytes left"},
        // the row fits the file but its last field runs past the row's own end
        {shortRow,
         ":row 2: byte 11 (LevelSceneName): string runs past the end of the row (2 bytes needed, 0 left)"},
        // the id of row 1 again
        {duplicate, ":row 2: byte 8 (Id): duplicate id 1, first used in row 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        auto result = DataTableManager::ParseDataTable<ExampleLevelRow>(c.bytes, "Level.bytes");
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, std::string("Level.bytes") + c.error);
    }
}

}  // namespace
}  // namespace framework
