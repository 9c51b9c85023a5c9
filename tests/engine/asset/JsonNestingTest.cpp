#include "engine/asset/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonNesting;

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// `depth` arrays inside each other, closed again.
std::string NestedArrays(int depth) {
    return Repeat("[", depth) + Repeat("]", depth);
}

TEST(JsonNesting, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        const char* m_Name;
        std::string m_Text;
        std::string m_Error;  // empty: accepted
    };
    // name, text, expected message
    const Case cases[] = {
        // exactly the limit is still a document
        {"at the limit", NestedArrays(JsonNesting::MaxDepth), ""},
        // one more level is refused where it opens
        {"one level too deep", NestedArrays(JsonNesting::MaxDepth + 1),
         "line 1, column 129: arrays and objects nest deeper than 128 levels"},
        // objects count like arrays, and the line and column point at the brace
        {"objects on a later line",
         std::string("{\"a\":\n  ").append(Repeat("{\"a\":", 128)).append("1").append(Repeat("}", 129)),
         "line 2, column 638: arrays and objects nest deeper than 128 levels"},
        // brackets in strings, escaped quotes included, are text
        {"brackets in strings",
         std::string("[\"").append(Repeat("[{", 200)).append("\\\"").append(Repeat("[", 10)).append("\"]"),
         ""},
        // closing more than was opened does not buy depth
        {"stray closers", Repeat("]", 50) + NestedArrays(JsonNesting::MaxDepth), ""},
        // a long flat document is fine
        {"wide", std::string("[").append(Repeat("[1],", 10000)).append("[]]"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(JsonNesting::Check(c.m_Text), c.m_Error);
    }
}

}  // namespace
