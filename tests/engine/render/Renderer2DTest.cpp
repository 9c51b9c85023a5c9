/*
 * Draws small scenes through engine::Renderer2D and checks them by reading pixels back from the
 * captured picture. The Draw2D fixture clears to black and opens a batch before a test body runs;
 * the body adds draws, then Finish ends the batch and returns the picture to sample. Tests that
 * draw several pictures call Finish and Start again for each one. Pixel checks work on both sides
 * of an edge, so a shape that is one pixel too large fails just like one that is too small. The
 * last two tests look at engine::Font alone, with the same fixture around them.
 */
#include "engine/render/Font.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using tervane::test::Bytes;
using tervane::test::Luma;
using tervane::test::Near;

const glm::vec4 Black{0, 0, 0, 1};
const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Green{0, 1, 0, 1};

// The build copies the game's font next to the test programs' folder.
std::string FontPath() {
    return std::string(TERVANE_TEST_BINARY_DIR) + "/../generated-assets/GameMain/Fonts/MainFont.ttf";
}

// A Latin font to chain behind it where the system has one (the game's font has Chinese only).
const char* const LatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Order matters, because a character is taken from the first font that has it: the game's font
// leads and the Latin one only fills gaps. Without the system font the chain has one entry. The
// game's font is added unchecked, so tests that need it look for the file first.
std::vector<std::string> FontChain() {
    std::vector<std::string> chain = {FontPath()};
    if (std::filesystem::exists(LatinFontPath)) {
        chain.push_back(LatinFontPath);
    }
    return chain;
}

class Draw2D : public tervane::test::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before any GL call or batch creation.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        std::string error;
        m_Batch = engine::Renderer2D::Create(error);
        ASSERT_TRUE(m_Batch) << error;
        Start();
    }

    // A black picture and a fresh batch.
    void Start() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_Batch->Begin(Width, Height);
    }

    // GoogleTest runs this even when SetUp skipped or failed, in which case m_Batch is still null
    // and reset does nothing. The batch goes first, so that it is destroyed while what the base
    // fixture set up still exists.
    void TearDown() override {
        m_Batch.reset();
        GlFixture::TearDown();
    }

    // Ends the batch before capturing, so the picture holds everything drawn since Start. The
    // batch object itself stays alive, so its draw call count can still be read afterwards.
    engine::Image Finish() {
        m_Batch->End();
        return Capture();
    }

    std::unique_ptr<engine::Renderer2D> m_Batch;
};

// A rectangle is x, y, width, height and covers a half-open range: x runs from 10 to 10 + 30 - 1 =
// 39 and y from 20 to 20 + 40 - 1 = 59. The samples sit on the last pixel inside and the first one
// outside.
TEST_F(Draw2D, PutsRectanglesAtTheirPixels) {
    m_Batch->DrawRect({10, 20, 30, 40}, Red);
    const engine::Image picture = Finish();
    EXPECT_TRUE(Near(picture.At(10, 20), Bytes(Red))) << "top-left pixel inside";
    EXPECT_TRUE(Near(picture.At(39, 59), Bytes(Red))) << "bottom-right pixel inside";
    EXPECT_TRUE(Near(picture.At(9, 20), Bytes(Black))) << "left of it";
    EXPECT_TRUE(Near(picture.At(40, 20), Bytes(Black))) << "right of it";
    EXPECT_TRUE(Near(picture.At(10, 19), Bytes(Black))) << "above it: y grows downwards";
    EXPECT_TRUE(Near(picture.At(10, 60), Bytes(Black))) << "below it";
}

TEST_F(Draw2D, SendsNothingForFullyTransparentQuads) {
    m_Batch->DrawRect({0, 0, Width, Height}, glm::vec4(1, 0, 0, 0));
    // Half filled on purpose: with an amount of 0 the fill would be empty anyway, and the test
    // would not show that zero alpha is what drops it.
    m_Batch->DrawRadialFill(nullptr, {0, 0, 40, 40}, 0.5f, engine::RadialOrigin::Top, true,
                            glm::vec4(0, 1, 0, 0));
    const engine::Image picture = Finish();
    EXPECT_EQ(m_Batch->GetDrawCalls(), 0);
    EXPECT_TRUE(Near(picture.At(10, 10), Bytes(Black))) << picture.At(10, 10);
}

// The outer clip covers 0..49 and the inner one 20..79 on both axes, so only 20..49 may turn red.
// Pixel (19, 30) is inside the outer clip alone and (55, 30) inside the inner alone; both must
// stay black, which neither clip used by itself would give.
TEST_F(Draw2D, ClipsToTheIntersectionOfPushedRectangles) {
    m_Batch->PushClip({0, 0, 50, 50});
    m_Batch->PushClip({20, 20, 60, 60});  // meets the outer clip in 20..50
    m_Batch->DrawRect({0, 0, Width, Height}, Red);
    m_Batch->PopClip();
    m_Batch->DrawRect({0, 100, 10, 10}, Green);   // outside the popped clip, inside the outer: drawn
    m_Batch->DrawRect({60, 100, 10, 10}, Green);  // outside the outer clip: hidden
    m_Batch->PopClip();
    m_Batch->PopClip();  // one too many: warned and ignored
    const engine::Image picture = Finish();
    EXPECT_TRUE(Near(picture.At(20, 20), Bytes(Red)));
    EXPECT_TRUE(Near(picture.At(49, 49), Bytes(Red)));
    EXPECT_TRUE(Near(picture.At(19, 30), Bytes(Black))) << "cut by the inner clip";
    EXPECT_TRUE(Near(picture.At(55, 30), Bytes(Black))) << "cut by the outer clip";
    // This sample is at y 105, below the outer clip's end at 50, so it can only stay black if
    // popping the inner clip brought the outer one back instead of turning clipping off.
    EXPECT_TRUE(Near(picture.At(5, 105), Bytes(Black))) << "the outer clip still holds after one pop";
    EXPECT_TRUE(Near(picture.At(65, 105), Bytes(Black)));
}

TEST_F(Draw2D, FillsRadiallyFromTheOriginInTheGivenDirection) {
    struct Case {
        engine::RadialOrigin origin;
        bool clockwise;
        float amount;
        bool topLeft, topRight, bottomRight, bottomLeft;  // quarters expected filled
    };
    // origin | clockwise | amount | quarters filled: top-left, top-right, bottom-right, bottom-left
    const Case cases[] = {
        {engine::RadialOrigin::Top, true, 0.25f, false, true, false, false},   // a clock's first quarter hour
        {engine::RadialOrigin::Top, false, 0.25f, true, false, false, false},  // the other way round
        {engine::RadialOrigin::Top, true, 0.75f, false, true, true, true},     // all but the last quarter
        {engine::RadialOrigin::Left, true, 0.25f, true, false, false, false},  // from nine o'clock
        {engine::RadialOrigin::Bottom, true, 0.5f, true, false, false, true},  // half, from six o'clock
        {engine::RadialOrigin::Top, true, 0.0f, false, false, false, false},   // empty
        {engine::RadialOrigin::Top, true, 1.0f, true, true, true, true},       // full
    };
    for (const Case& c : cases) {
        // SetUp has already opened a batch, so the first pass closes that one before starting its
        // own. On later passes the batch was ended at the bottom of the loop, so this also relies
        // on a repeated End being harmless.
        Finish();
        Start();
        m_Batch->DrawRadialFill(nullptr, {20, 40, 40, 40}, c.amount, c.origin, c.clockwise, Red);
        const engine::Image picture = Finish();
        // Quarters are listed clockwise from the top left. The rectangle spans x 20..59 and y
        // 40..79 around the centre (40, 60), and each sample lies 10 pixels from that centre on
        // both axes, well clear of the edges between quarters. A clockwise quarter from the left
        // sweeps from nine to twelve o'clock, so only (30, 50) turns red.
        const bool expected[4] = {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft};
        const int xs[4] = {30, 50, 50, 30};
        const int ys[4] = {50, 50, 70, 70};
        for (int q = 0; q < 4; ++q) {
            // Compares against the expected flag both ways, so a quarter that is filled when it
            // should be empty fails too.
            EXPECT_EQ(Near(picture.At(xs[q], ys[q]), Bytes(Red)), expected[q])
                << "origin " << int(c.origin) << (c.clockwise ? " clockwise " : " anticlockwise ") << c.amount
                << ", quarter " << q;
        }
    }
}

TEST_F(Draw2D, KeepsNineSliceCornersAndStretchesTheMiddle) {
    // 4 x 4: a one-pixel red frame around green.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool frame = x == 0 || y == 0 || x == 3 || y == 3;
            pixels.insert(pixels.end(),
                          {std::uint8_t(frame ? 255 : 0), std::uint8_t(frame ? 0 : 255), 0, 255});
        }
    }
    // Nearest filtering keeps texels from blending, so stretched areas stay pure red or pure green
    // and can be compared exactly. The texture is a local that outlives Finish, where the batch
    // using it ends.
    auto texture = engine::Texture::FromPixels(4, 4, pixels.data(), engine::TextureFilter::Nearest);
    m_Batch->DrawNineSlice(*texture, {10, 10, 60, 80}, glm::vec4(1.0f));
    m_Batch->DrawNineSlice(*texture, {10, 100, 1, 40}, glm::vec4(1.0f));  // narrower than two borders
    const engine::Image picture = Finish();
    EXPECT_TRUE(Near(picture.At(10, 10), Bytes(Red))) << "corner";
    EXPECT_TRUE(Near(picture.At(11, 50), Bytes(Green))) << "one border pixel in, the middle begins";
    EXPECT_TRUE(Near(picture.At(10, 50), Bytes(Red))) << "the left edge stretches down";
    EXPECT_TRUE(Near(picture.At(40, 89), Bytes(Red))) << "the bottom edge stretches across";
    EXPECT_TRUE(Near(picture.At(40, 50), Bytes(Green)));
    // Only tests for something other than black, because which border colour wins in a single
    // column is left open. The rectangle is one pixel wide, so x 10 is covered and x 11 is already
    // outside.
    EXPECT_FALSE(Near(picture.At(10, 120), Bytes(Black))) << "squeezed borders still cover the rectangle";
    EXPECT_TRUE(Near(picture.At(11, 120), Bytes(Black))) << "and nothing past it";
}

// Draws white text on black, then scans the whole picture and sorts the lit pixels into those
// inside the box from MeasureText and those outside. The origin is the box's top-left corner, not
// a baseline. In the malformed case, 0xFF is never valid in UTF-8 and 0xC3 starts a sequence that
// the string ends before completing, so decoding must not run past the end.
TEST_F(Draw2D, DrawsTextInsideItsMeasuredBox) {
    if (!std::filesystem::exists(FontPath())) {
        GTEST_SKIP() << "the build has not copied the font to " << FontPath();
    }
    std::string error;
    auto font = engine::Font::Open(FontChain(), 16, error);
    ASSERT_TRUE(font) << error;
    const struct {
        const char* text;
        const char* what;
    } cases[] = {
        {"Tervane", "Latin"},
        {"\xE9\xAA\x91\xE5\xA3\xAB", "Simplified Chinese"},
        {"a\xFF\xC3", "malformed UTF-8 (drawn with replacement boxes)"},
    };
    for (const auto& c : cases) {
        Finish();
        Start();
        const glm::vec2 origin{10, 30};
        const glm::vec2 size = font->MeasureText(c.text);
        m_Batch->DrawText(*font, c.text, origin, glm::vec4(1.0f));
        const engine::Image picture = Finish();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Pixels this dim count as background, so faint smoothed edges are not counted on
                // either side.
                if (Luma(picture.At(x, y)) < 64.0f) {
                    continue;
                }
                const bool within =
                    x >= origin.x && y >= origin.y && x < origin.x + size.x && y < origin.y + size.y;
                ++(within ? inside : outside);
            }
        }
        // A minimum of lit pixels is needed because text that drew nothing would also leave
        // nothing outside the box.
        EXPECT_GT(inside, 20) << c.what;
        EXPECT_EQ(outside, 0) << c.what;
        EXPECT_GT(size.x, 10.0f) << c.what;
    }
}

TEST_F(Draw2D, TakesEachCharacterFromTheFirstFontThatHasIt) {
    if (!std::filesystem::exists(FontPath()) || !std::filesystem::exists(LatinFontPath)) {
        GTEST_SKIP() << "needs " << FontPath() << " and " << LatinFontPath;
    }
    std::string error;
    auto single = engine::Font::Open(FontPath(), 16, error);
    auto chain = engine::Font::Open(FontChain(), 16, error);
    ASSERT_TRUE(single && chain) << error;
    const char32_t Rider = 0x9A91;
    EXPECT_TRUE(single->HasGlyph(Rider));
    EXPECT_TRUE(chain->HasGlyph(Rider)) << "from the first font";
    EXPECT_TRUE(chain->HasGlyph(U'H')) << "from the second";
    EXPECT_GE(chain->GetHeight(), single->GetHeight()) << "the line box holds both fonts";
    // The glyph's top is measured downwards from the top of the line box, so top plus height is
    // its lower edge. One pixel of slack is allowed there for rounding.
    const engine::Glyph& latin = chain->GetGlyph(U'H');
    EXPECT_GE(latin.top, 0.0f);
    EXPECT_LE(latin.top + latin.size.y, chain->GetHeight() + 1.0f) << "glyphs of both fonts fit the line box";
}

TEST_F(Draw2D, RefusesAMissingFontWithItsPath) {
    std::string error;
    EXPECT_FALSE(engine::Font::Open("/nowhere/Missing.ttf", 16, error));
    EXPECT_NE(error.find("/nowhere/Missing.ttf"), std::string::npos) << error;
    // The first font in this list is the game's own, so the message must name the second entry,
    // not just the head of the chain.
    EXPECT_FALSE(engine::Font::Open(std::vector<std::string>{FontPath(), "/nowhere/Latin.ttf"}, 16, error))
        << "a missing fallback is an error too";
    EXPECT_NE(error.find("/nowhere/Latin.ttf"), std::string::npos) << error;
    EXPECT_FALSE(engine::Font::Open(FontPath(), 2, error)) << "too small to read";
}

}  // namespace
