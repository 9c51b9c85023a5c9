#include "framework/datatable/TextRowReader.h"
#include "tests/framework/datatable/ExampleSoundRow.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

using tervane::test::ExampleSoundRow;

TEST(TextRowReaderTest, QuotesAreTrimmedAndColumnsZeroAndTwoAreNeverRead) {
    // Column 0 and column 2 hold text that no typed read would accept.
    const std::string line =
        "\"not a number\"\t\"7\"\t\"free text, 1.5x\"\t\"\"Sounds/hit\"\"\t\"-3\"\t\"TRUE\"\t"
        "0.5\t\"1\"\t12.5";
    ExampleSoundRow row;
    RowContext context;
    ASSERT_TRUE(row.ParseDataRow(line, context)) << context.Error();
    EXPECT_EQ(row.Id(), 7);
    EXPECT_EQ(row.AssetName(), "Sounds/hit");  // every quote at either end goes
    EXPECT_EQ(row.Priority(), -3);
    EXPECT_TRUE(row.Loop());
    EXPECT_FLOAT_EQ(row.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(row.SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(row.MaxDistance(), 12.5f);
}

TEST(TextRowReaderTest, StringsKeepInnerQuotesAndSpaces) {
    RowContext context;
    TextRowReader reader("\t1\t\t\" say \"hi\" \"\t\"a\"b\"", context);
    reader.ReadInt("Id");
    EXPECT_EQ(reader.ReadString("A"), " say \"hi\" ");
    EXPECT_EQ(reader.ReadString("B"), "a\"b");
    EXPECT_TRUE(reader.Finish()) << context.Error();
}

// Reads column 3 of "\t1\t\t<text>" with the reader of `kind` and returns the value as text, or
// the error.
std::string ReadOne(const std::string& kind, const std::string& text) {
    RowContext context;
    const std::string line = "\t1\t\t" + text;
    TextRowReader reader(line, context);
    reader.ReadInt("Id");
    std::string value;
    if (kind == "int") {
        value = std::to_string(reader.ReadInt("Field"));
    } else if (kind == "float") {
        value = std::to_string(reader.ReadFloat("Field"));
    } else if (kind == "bool") {
        value = reader.ReadBool("Field") ? "true" : "false";
    }
    return reader.Finish() ? value : context.Error();
}

TEST(TextRowReaderTest, TypedColumnsAcceptTheUsualSpellings) {
    struct Case {
        const char* kind;
        const char* text;
        std::string value;
    };
    // columns: reader, column text, value read
    const Case cases[] = {
        {"int", "42", "42"},                       // plain
        {"int", "+5", "5"},                        // explicit plus, as spreadsheets write it
        {"int", " 8 ", "8"},                       // spaces around a number are tolerated
        {"int", "-2147483648", "-2147483648"},     // int32 minimum
        {"float", "1e-3", std::to_string(1e-3f)},  // exponent
        {"float", ".5", std::to_string(0.5f)},     // no leading zero
        {"float", "3", std::to_string(3.0f)},      // integral text
        {"bool", "true", "true"},                  // lower case
        {"bool", "FaLsE", "false"},                // any case
        {"bool", "1", "true"},                     // digit forms
        {"bool", "0", "false"},                    // digit forms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        EXPECT_EQ(ReadOne(c.kind, c.text), c.value);
    }
}

TEST(TextRowReaderTest, BadValuesNameTheColumnTheFieldAndTheText) {
    struct Case {
        const char* kind;
        const char* text;
        const char* what;
    };
    // columns: reader, column text, expected message after "<memory>:0: column 3 (Field): "
    const Case cases[] = {
        {"int", "abc", "expected an integer, found 'abc'"},                // not a number
        {"int", "1.5", "expected an integer, found '1.5'"},                // fraction in an int column
        {"int", "", "expected an integer, found ''"},                      // empty column
        {"int", "1 2", "expected an integer, found '1 2'"},                // two numbers
        {"int", "2147483648", "integer '2147483648' is out of range"},     // int32 maximum + 1
        {"float", "1.5x", "expected a number, found '1.5x'"},              // trailing junk
        {"float", "inf", "expected a number, found 'inf'"},                // not finite
        {"float", "nan", "expected a number, found 'nan'"},                // not a number at all
        {"float", "1,5", "expected a number, found '1,5'"},                // decimal comma
        {"bool", "maybe", "expected true, false, 1 or 0, found 'maybe'"},  // not a truth value
        {"bool", "yes", "expected true, false, 1 or 0, found 'yes'"},      // words other than true/false
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
        EXPECT_EQ(ReadOne(c.kind, c.text), std::string("<memory>:0: column 3 (Field): ") + c.what);
    }
}

TEST(TextRowReaderTest, ColumnCountMustMatchTheFieldsRead) {
    struct Case {
        const char* line;
        const char* error;  // empty when the row is fine
    };
    // columns: line read as Id, A, B; expected error
    const Case cases[] = {
        // exactly the columns read
        {"\t1\t\ta\tb", ""},
        // one short: the missing column and its field are named
        {"\t1\t\ta", "<memory>:0: column 4 (B): too few columns: expected 5, found 4"},
        // several short: still the first missing one
        {"\t1", "<memory>:0: column 3 (A): too few columns: expected 5, found 2"},
        // a trailing tab makes an extra, empty column
        {"\t1\t\ta\tb\t", "<memory>:0: column 5: too many columns: expected 5, found 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RowContext context;
        TextRowReader reader(c.line, context);
        reader.ReadInt("Id");
        reader.ReadString("A");
        reader.ReadString("B");
        EXPECT_EQ(reader.Finish(), *c.error == '\0');
        EXPECT_EQ(context.Error(), c.error);
    }
}

}  // namespace
}  // namespace framework
