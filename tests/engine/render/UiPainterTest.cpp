/*
 * Builds a small form from JSON, draws it through the UI renderer and the painter into a GL
 * framebuffer, then reads the picture back and checks single pixels. The font, the atlas and the
 * world's objects must all be ready before the batch begins, and the picture is captured only
 * after it ends. A second test needs no GL: it feeds the atlas description parser faulty JSON and
 * checks that the message names the field at fault.
 */
#include "engine/render/Font.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UiLayoutDocument.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/GlFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tervane::test::Luma;

// Ends in a slash because file names are appended to it directly.
const std::string AtlasFolder =
    std::string(TERVANE_TEST_FIXTURES) + "/../../assets/GameMain/Resources_Release/SpriteAtlas/";

// Binary mode keeps the PNG bytes unaltered on platforms that translate line endings. A file that
// cannot be opened gives an empty string, not an error, so a wrong path only shows up in what the
// caller does with the bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A 90 x 160 screen at one pixel per canvas unit: the left half red with a white label at its top,
// the committed atlas's coin over its lower half, a half-filled green bar in the lower right quarter,
// and a blue image far larger than the clipping rect of the upper right quarter.
constexpr const char* Layout = R"({
  "format": "tervane-layout", "version": 1,
  "root": {
    "name": "Form",
    "canvas": {}, "canvasScaler": {"scaleMode": "constantPixelSize", "scaleFactor": 1},
    "children": [
      {"name": "Left", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
       "image": {"color": "#FF0000"}},
      {"name": "Label", "rect": {"anchorMin": [0, 0.75], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
       "text": {"text": "HI", "fontSize": 36, "color": "#FFFFFF", "alignment": "middleCenter", "bold": true}},
      {"name": "Coin", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
       "image": {"sprite": "SpriteAtlas_NormalUI/Coin"}},
      {"name": "Bar", "rect": {"anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
       "image": {"color": "#00FF00", "type": "filled", "fillMethod": "horizontal", "fillAmount": 0.5}},
      {"name": "Clip", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "rectMask": {},
       "children": [{"name": "Big", "rect": {"sizeDelta": [400, 400]}, "image": {"color": "#0000FF"}}]}
    ]
  }
})";

class UiPainting : public tervane::test::GlFixture {};

TEST_F(UiPainting, DrawsAFormsImagesSpritesFillsClipsAndText) {
    // Leaves before the first GL resource is created when the fixture has marked the test as
    // skipped.
    if (IsSkipped()) {
        return;
    }
    std::string error;
    auto batch = engine::Renderer2D::Create(error);
    ASSERT_TRUE(batch) << error;
    const std::string gameFont =
        std::string(TERVANE_TEST_BINARY_DIR) + "/../generated-assets/GameMain/Fonts/MainFont.ttf";
    // An empty chain fails the test; it does not skip it.
    const std::vector<std::string> chain = engine::UiPainter::FontChain(gameFont);
    ASSERT_FALSE(chain.empty()) << "no font on this machine";
    auto font = engine::Font::Open(chain, 32, error);
    ASSERT_TRUE(font) << error;

    std::vector<std::string> errors;
    auto data = engine::SpriteAtlasData::Parse(ReadFile(AtlasFolder + "SpriteAtlas_NormalUI.atlas.json"),
                                               "SpriteAtlas_NormalUI.atlas.json", errors);
    // front() on an empty vector is undefined, so a message is taken only when the parser left
    // one.
    ASSERT_TRUE(data) << (errors.empty() ? "" : errors.front());
    // The picture's file name comes out of the description, so the JSON has to be parsed first.
    const std::string png = ReadFile(AtlasFolder + data->image);
    // The span only views the bytes, so png has to stay alive for the whole call.
    auto atlas = engine::SpriteAtlas::Create(
        *data, std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    ASSERT_TRUE(atlas) << error;

    auto parsed = engine::ui::UiLayoutDocument::Parse(Layout, "Painted.json");
    ASSERT_TRUE(parsed.document);
    parsed.document->Instantiate(*m_World, nullptr);

    engine::UiPainter painter(*batch, *font);
    // The name must equal the part before the slash in the layout's "SpriteAtlas_NormalUI/Coin".
    // The painter gets a raw pointer, so atlas keeps the ownership and has to outlive the drawing.
    painter.SetAtlas("SpriteAtlas_NormalUI", atlas.get());
    // Black leaves every channel at zero where nothing is painted, which the check on the bar's
    // empty half relies on.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->Begin(Width, Height);
    engine::ui::UiRenderer::Draw(*m_World, painter, glm::vec2(Width, Height));
    batch->End();
    const engine::Image picture = Capture();

    // Rows count from the top: the label ends at row 40 and the coin's rect starts at row 80, so
    // row 60 shows the plain image alone.
    const auto red = picture.At(5, 60);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 20) << "the plain image, away from the label";

    // The coin's rect spans columns 0 to 45 and rows 80 to 160, so this point lies about 21 rows
    // above its centre.
    const auto coin = picture.At(22, 99);  // the gold between the star and the rim
    EXPECT_GT(coin.r, 200) << "the coin sprite: gold " << coin;
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 160);

    // The bar's rect runs from column 45 to 90. Half of that is 22.5, so the green ends at 67.5:
    // column 50 is filled and column 85 is not.
    EXPECT_GT(picture.At(50, 150).g, 240) << "the bar is filled from its left";
    EXPECT_LT(picture.At(85, 150).g, 20) << "and only half way";

    EXPECT_GT(picture.At(60, 30).b, 240) << "the big image inside the clip";
    // White letters have full blue too, and this point lies within the label's rect, so it has to
    // fall between the strokes.
    EXPECT_LT(picture.At(30, 30).b, 20) << "none of it left of the clip, over the label's half";
    // Column 60 is in the green half of the bar, which has no blue of its own.
    EXPECT_LT(picture.At(60, 100).b, 20) << "nor below the clip";

    // Letter shapes depend on the font that was opened, so bright pixels are counted over the
    // label's 45 x 40 area and no single one is tested. Pure red stays far below a luma of 200.
    int bright = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 45; ++x) {
            bright += Luma(picture.At(x, y)) > 200.0f ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20) << "the label's white letters over the red";
}

TEST(SpriteAtlasData, RefusesBadDescriptionsNamingTheField) {
    // The expected text is searched for as a substring, so a row may give a whole message or only
    // the field's path. In the first row x 32 plus width 64 reaches 96, past the picture's 64; in
    // the second, two borders of 20 exceed the width of 32.
    struct Case {
        const char* json;
        const char* expected;
    };
    // description | part of the error it must give
    const Case cases[] = {
        // a sprite reaching outside the picture
        {R"({"format": "tervane-atlas", "version": 1, "image": "a.png", "size": [64, 64],
             "sprites": {"Coin": {"rect": [32, 32, 64, 16]}}})",
         "a.atlas.json: sprites.Coin.rect: must be a non-empty rect inside the picture"},
        // borders wider than the sprite
        {R"({"format": "tervane-atlas", "version": 1, "image": "a.png", "size": [64, 64],
             "sprites": {"Button": {"rect": [0, 0, 32, 32], "border": [20, 0, 20, 0]}}})",
         "sprites.Button.border"},
        // a misspelt field
        {R"({"format": "tervane-atlas", "version": 1, "image": "a.png", "size": [64, 64],
             "sprites": {"Star": {"rect": [0, 0, 8, 8], "boarder": [1, 1, 1, 1]}}})",
         "sprites.Star.boarder: unknown field"},
        // a rect that is not four numbers
        {R"({"format": "tervane-atlas", "version": 1, "image": "a.png", "size": [64, 64],
             "sprites": {"Gear": {"rect": [0, 0, 8]}}})",
         "sprites.Gear.rect: expected an array of 4 numbers"},
        // another format
        {R"({"format": "tervane-layout", "version": 1})", "format: expected \"tervane-atlas\""},
        // a format that is not a text (it threw out of the reader)
        {R"({"format": {}, "version": 1})", "format: expected \"tervane-atlas\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::SpriteAtlasData::Parse(c.json, "a.atlas.json", errors)) << c.expected;
        // Joining the lines lets the expected text stand in any of the errors, and prints them all
        // on a failure.
        std::string all;
        for (const auto& line : errors) {
            all.append(line).append("\n");
        }
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

}  // namespace
