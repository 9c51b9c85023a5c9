#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/BinaryRowWriter.h"
#include "tests/framework/datatable/ExampleSoundRow.h"

#include <climits>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

using tervane::test::ExampleSoundRow;

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

const uint8_t* Data(const std::string& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

TEST(BinaryRowTest, IntegersUseTheSevenBitEncodingBothWays) {
    struct Case {
        int32_t value;
        std::string bytes;
    };
    // columns: value, its encoding
    const Case cases[] = {
        {0, Bytes({0x00})},                                // one byte
        {127, Bytes({0x7F})},                              // largest one-byte value
        {128, Bytes({0x80, 0x01})},                        // first carry
        {300, Bytes({0xAC, 0x02})},                        // low group first
        {INT_MAX, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},  // largest value: five bytes
        {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},       // negatives take all five bytes
        {INT_MIN, Bytes({0x80, 0x80, 0x80, 0x80, 0x08})},  // only the sign bit in the fifth byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        BinaryRowWriter writer;
        writer.WriteInt(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes);

        RowContext context;
        BinaryRowReader reader(Data(c.bytes), c.bytes.size(), context);
        EXPECT_EQ(reader.ReadInt("Value"), c.value);
        EXPECT_TRUE(reader.Finish()) << context.Error();
    }
}

TEST(BinaryRowTest, ARowRoundTripsWithNegativesEmptyAndUnicodeText) {
    struct Case {
        int id;
        std::string assetName;
        int priority;
        bool loop;
        float volume;
    };
    // columns: fields written; SpatialBlend and MaxDistance are fixed
    const Case cases[] = {
        {-2147483647, "", -1, false, 0.0f},          // negative ints, empty string
        {10001, "音效/击中 ✓", 300, true, 0.1f},     // multi-byte UTF-8, a float with no exact decimal
        {0, std::string(200, 'x'), 0, true, -0.0f},  // string length needing a two-byte prefix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BinaryRowWriter writer;
        writer.WriteInt(c.id);
        writer.WriteString(c.assetName);
        writer.WriteInt(c.priority);
        writer.WriteBool(c.loop);
        writer.WriteFloat(c.volume);
        writer.WriteFloat(1.0f);
        writer.WriteFloat(1e30f);
        const std::string bytes = writer.Take();

        ExampleSoundRow row;
        RowContext context;
        ASSERT_TRUE(row.ParseDataRow(Data(bytes), bytes.size(), context)) << context.Error();
        EXPECT_EQ(row.Id(), c.id);
        EXPECT_EQ(row.AssetName(), c.assetName);
        EXPECT_EQ(row.Priority(), c.priority);
        EXPECT_EQ(row.Loop(), c.loop);
        EXPECT_EQ(std::bit_cast<uint32_t>(row.Volume()), std::bit_cast<uint32_t>(c.volume));  // bit exact
        EXPECT_EQ(row.SpatialBlend(), 1.0f);
        EXPECT_EQ(row.MaxDistance(), 1e30f);
    }
}

TEST(BinaryRowTest, FloatsAreLittleEndianWhateverTheMachine) {
    BinaryRowWriter writer;
    writer.WriteFloat(1.0f);  // 0x3F800000
    EXPECT_EQ(writer.Bytes(), Bytes({0x00, 0x00, 0x80, 0x3F}));
}

TEST(BinaryRowTest, BadBytesNameTheFieldAndTheOffset) {
    struct Case {
        std::string bytes;  // read as: Id int, Name string, Flag bool, Scale float
        const char* error;
    };
    // columns: row bytes, expected error
    const Case cases[] = {
        // the id's varint stops in the middle
        {Bytes({0x80}), "<memory>:row 0: byte 0 (Id): 7-bit encoded integer runs past the end of the row"},
        // continue bit on the fifth byte
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         "<memory>:row 0: byte 0 (Id): 7-bit encoded integer is longer than 5 bytes or exceeds 32 bits"},
        // five bytes, but 35 bits: the error names the string whose length it is
        {Bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}),
         "<memory>:row 0: byte 1 (Name): 7-bit encoded integer is longer than 5 bytes or exceeds 32 bits"},
        // a length of -2
        {Bytes({0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x0F}),
         "<memory>:row 0: byte 1 (Name): negative string length -2"},
        // the string claims more bytes than the row has
        {Bytes({0x01, 0x05, 'a', 'b'}),
         "<memory>:row 0: byte 1 (Name): string runs past the end of the row (5 bytes needed, 2 left)"},
        // a lead byte followed by no continuation byte
        {Bytes({0x01, 0x02, 0xC3, 0x28}), "<memory>:row 0: byte 2 (Name): string is not valid UTF-8"},
        // an overlong '/', the classic path-escape trick
        {Bytes({0x01, 0x02, 0xC0, 0xAF}), "<memory>:row 0: byte 2 (Name): string is not valid UTF-8"},
        // the row ends before the boolean
        {Bytes({0x01, 0x00}),
         "<memory>:row 0: byte 2 (Flag): boolean runs past the end of the row (1 bytes needed, 0 left)"},
        // a boolean byte other than 0 or 1 means the fields are out of step
        {Bytes({0x01, 0x00, 0x02}), "<memory>:row 0: byte 2 (Flag): boolean byte is 2, expected 0 or 1"},
        // three of the float's four bytes
        {Bytes({0x01, 0x00, 0x01, 0x00, 0x00, 0x80}),
         "<memory>:row 0: byte 3 (Scale): float runs past the end of the row (4 bytes needed, 3 left)"},
        // a byte the row type does not read
        {Bytes({0x01, 0x00, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x09}),
         "<memory>:row 0: byte 7: 1 bytes left after the last field (row of 8 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        RowContext context;
        BinaryRowReader reader(Data(c.bytes), c.bytes.size(), context);
        reader.ReadInt("Id");
        reader.ReadString("Name");
        reader.ReadBool("Flag");
        reader.ReadFloat("Scale");
        EXPECT_FALSE(reader.Finish());
        EXPECT_EQ(context.Error(), c.error);
    }
}

}  // namespace
}  // namespace framework
