#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesAndReplacesBadSequences) {
    constexpr char32_t Bad = engine::Utf8::Replacement;
    struct Case {
        std::string text;
        std::vector<char32_t> codes;
    };
    // bytes | code points read
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9", {0xE9}},             // two bytes
        {"\xE9\xAA\x91", {0x9A91}},       // three bytes: a Chinese character
        {"\xF0\x9F\x90\x8E", {0x1F40E}},  // four bytes
        {"\x80"
         "A",
         {Bad, U'A'}},  // a stray continuation byte
        {"\xE9\xAA"
         "A",
         {Bad, U'A'}},                // cut short: the next character survives
        {"\xC3", {Bad}},              // cut short by the end of the text
        {"\xC0\xAF", {Bad}},          // overlong '/'
        {"\xED\xA0\x80", {Bad}},      // a surrogate half
        {"\xF4\x90\x80\x80", {Bad}},  // past U+10FFFF
        {"\xFF"
         "b",
         {Bad, U'b'}},  // never valid
    };
    for (const Case& c : cases) {
        std::vector<char32_t> read;
        for (std::size_t position = 0; position < c.text.size();) {
            const std::size_t before = position;
            read.push_back(engine::Utf8::Next(c.text, position));
            ASSERT_GT(position, before) << "no progress";
        }
        EXPECT_EQ(read, c.codes) << c.text;
    }
    std::size_t end = 2;
    EXPECT_EQ(engine::Utf8::Next("ab", end), 0u);
    EXPECT_EQ(end, 2u);
}

}  // namespace
