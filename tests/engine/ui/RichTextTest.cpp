#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ui::RichText;
using engine::ui::TextRun;
using engine::ui::TextStyle;

const TextStyle Base{{1, 1, 1, 1}, 20.0f, false};

TextStyle Bold() {
    TextStyle style = Base;
    style.bold = true;
    return style;
}

TextStyle Colored(glm::vec4 color, float size = Base.size) {
    TextStyle style = Base;
    style.color = color;
    style.size = size;
    return style;
}

TEST(RichTextTest, ParsesTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> expected;
    };
    const Case cases[] = {
        // Plain text is one run in the base style.
        {"Level 12", {{"Level 12", Base}}},
        {"", {}},
        {"<b>Hi</b> there", {{"Hi", Bold()}, {" there", Base}}},
        {"x<color=#FF0000>red</color>y", {{"x", Base}, {"red", Colored({1, 0, 0, 1})}, {"y", Base}}},
        // Tags nest; each closing tag ends the latest of its kind.
        {"<size=40><color=#00ff00>a<b>b</b></color>c</size>",
         {{"a", Colored({0, 1, 0, 1}, 40)},
          {"b",
           [] {
               TextStyle s = Colored({0, 1, 0, 1}, 40);
               s.bold = true;
               return s;
           }()},
          {"c", Colored({1, 1, 1, 1}, 40)}}},
        {"<color=#FF0000>a<color=#0000FF>b</color>c</color>",
         {{"a", Colored({1, 0, 0, 1})}, {"b", Colored({0, 0, 1, 1})}, {"c", Colored({1, 0, 0, 1})}}},
        // Names of any case, quoted values, an alpha channel.
        {"<B>x</B><COLOR=\"#FFFFFF00\">y</COLOR>", {{"x", Bold()}, {"y", Colored({1, 1, 1, 0})}}},
        // Tags left open run to the end.
        {"<b>bold to the end", {{"bold to the end", Bold()}}},
        // Unknown, malformed and unmatched tags show as written.
        {"<i>x</i>", {{"<i>x</i>", Base}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", Base}}},
        {"<size=0>x</size><size=big>", {{"<size=0>x</size><size=big>", Base}}},
        {"a</b>", {{"a</b>", Base}}},
        {"<b=1>x", {{"<b=1>x", Base}}},
        {"1 < 2 <b>x</b>", {{"1 < 2 ", Base}, {"x", Bold()}}},
        {"a <b", {{"a <b", Base}}},
        // Empty tag pairs vanish and the text around them joins up.
        {"a<b></b>b", {{"ab", Base}}},
        {"<b></b>", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, Base), c.expected) << c.text;
    }
}

TEST(RichTextTest, ColourTagAlphaFollowsTheBaseAlpha) {
    TextStyle faded = Base;
    faded.color.a = 0.5f;
    const std::vector<TextRun> runs = RichText::Parse("<color=#FF000080>x</color>", faded);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.5f * 128.0f / 255.0f);
}

}  // namespace
