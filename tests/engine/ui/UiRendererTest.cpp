/*
 * Builds small UI trees, draws each once into a recording painter and checks the colours, clips,
 * quads and sizes that reach it, so no pixels are compared. A test finishes its tree before
 * calling Draw, then looks up what was recorded by object name, which is why names stay distinct
 * within a scene. Expected values are worked out by hand from canvas units, where y runs up, to
 * screen pixels, where y runs down.
 */
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUiPainter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::ui::CanvasGroup;
using engine::ui::RecordingUiPainter;
using engine::ui::Rect;
using engine::ui::UiQuad;
using tervane::test::ScreenPoint;
using tervane::test::UiTestScene;

// The screen passed here sets the pixel scale, even when it differs from the size UiTestScene gave
// its root canvas. Callers keep the returned painter in a local, because they go on reading
// recorded items through references and pointers after the lookup.
RecordingUiPainter Draw(UiTestScene& scene, glm::vec2 screen = UiTestScene::Screen) {
    RecordingUiPainter painter;
    engine::ui::UiRenderer::Draw(scene.GetWorld(), painter, screen);
    return painter;
}

// Returns the group so that a caller can change it further, as the disabled case below does.
CanvasGroup* AddGroup(engine::GameObject* object, float alpha, bool ignoreParents = false) {
    auto* group = object->AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetIgnoreParentGroups(ignoreParents);
    return group;
}

TEST(UiRendererTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    // Canvas [group 0.5] > Panel [group 0.5] > Faded (colour alpha 0.8), Label (text)
    //                    > Fresh [group 0.9, ignores parents] > Solid
    //                    > Off [group 0.1, disabled] > Plain
    UiTestScene scene;
    engine::GameObject* canvas = scene.Canvas("Canvas", 0);
    AddGroup(canvas, 0.5f);
    engine::GameObject* panel = scene.Panel("Panel", canvas);
    AddGroup(panel, 0.5f);
    scene.Image("Faded", panel, {0, 0, 10, 10})->GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0.8f});
    engine::GameObject* label = scene.Object("Label", panel);
    auto* text = label->AddComponent<engine::ui::Text>();
    // The tag splits the text into two runs: "a" keeps the component's colour, while "b" takes its
    // own, with alpha 0x80, or 128 of 255.
    text->SetText("a<color=#FF000080>b</color>");
    text->SetColor({0, 0, 0, 1});
    engine::GameObject* fresh = scene.Panel("Fresh", canvas);
    AddGroup(fresh, 0.9f, true);
    scene.Image("Solid", fresh, {0, 0, 10, 10});
    engine::GameObject* off = scene.Panel("Off", canvas);
    AddGroup(off, 0.1f)->SetEnabled(false);
    scene.Image("Plain", off, {0, 0, 10, 10});

    const RecordingUiPainter painter = Draw(scene);
    // 0.5 (Canvas) x 0.5 (Panel) x 0.8 (own colour) = 0.2.
    EXPECT_FLOAT_EQ(painter.Find("Faded")->image->color.a, 0.2f);
    const auto& runs = painter.Find("Label")->text->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.25f);
    // Group alpha also multiplies a colour set by a tag: 0.25 x 128 / 255 is about 0.125.
    EXPECT_FLOAT_EQ(runs[1].style.color.a, 0.25f * 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(painter.Find("Solid")->image->color.a, 0.9f);
    // A disabled group drops out of the product but does not cut the chain: Canvas still gives
    // 0.5, where counting Off would give 0.05.
    EXPECT_FLOAT_EQ(painter.Find("Plain")->image->color.a, 0.5f);
}

TEST(UiRendererTest, RectMasksClipTheirSubtreeUntilAnOverridingCanvas) {
    // Canvas > Outer [mask 0..400 x 0..400] > Inner [mask 200..600 x 100..300] > Deep
    //                                       > Escape [override canvas] > Free
    //        > Beside
    UiTestScene scene;
    engine::GameObject* canvas = scene.Canvas("Canvas", 0);
    engine::GameObject* outer = scene.Image("Outer", canvas, {0, 0, 400, 400});
    outer->AddComponent<engine::ui::RectMask>();
    // The rect is relative to Outer's bottom-left corner. Outer sits at the canvas origin, so the
    // same numbers are also canvas coordinates.
    engine::GameObject* inner = scene.Image("Inner", outer, {200, 100, 400, 200});
    inner->AddComponent<engine::ui::RectMask>();
    scene.Image("Deep", inner, {0, 0, 50, 50});
    scene.Image("Free", scene.Canvas("Escape", 1, outer), {0, 0, 50, 50});
    scene.Image("Beside", canvas, {500, 500, 50, 50});

    const RecordingUiPainter painter = Draw(scene);
    // Screen y runs down: canvas y 0..400 is screen y 880..1280.
    EXPECT_EQ(painter.Find("Outer")->image->clip, (Rect{0, 880, 400, 400}));
    // Nested masks intersect: x 200..400 and y 100..300 remain. The top edge, canvas y 300,
    // becomes screen y 1280 - 300 = 980.
    EXPECT_EQ(painter.Find("Deep")->image->clip, (Rect{200, 980, 200, 200}));
    EXPECT_EQ(painter.Find("Free")->image->clip, std::nullopt);
    EXPECT_EQ(painter.Find("Beside")->image->clip, std::nullopt);
}

TEST(UiRendererTest, PainterGetsScreenPixelsWithRotationAndScale) {
    UiTestScene scene;
    engine::GameObject* canvas = scene.Canvas("Canvas", 0);
    // Centred on (300, 400), 100 wide and 40 high, turned a quarter counter-clockwise.
    engine::GameObject* gear = scene.Image("Gear", canvas, {250, 380, 100, 40});
    auto* rect = gear->GetComponent<engine::ui::RectTransform>();
    // Rotation turns around the pivot, so it moves to the centre first. The anchored position
    // places the pivot, hence the new value: (250 + 50, 380 + 20) = (300, 400).
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({300, 400});
    gear->GetTransform()->SetLocalRotation(engine::math::Euler(0, 0, 90));
    auto* image = gear->GetComponent<engine::ui::Image>();
    image->SetType(engine::ui::ImageType::Sliced);
    image->SetSliceBorder(glm::vec4(8.0f));
    engine::GameObject* label = scene.Image("Label", canvas, {0, 0, 200, 50});
    label->GetComponent<engine::ui::RectTransform>()->SetPivot({0, 0});
    // The Image helper was used for its placement; its graphic goes before Text is added, so Label
    // draws text alone.
    scene.GetWorld().DestroyComponentImmediate(label->GetComponent<engine::ui::Image>());
    label->AddComponent<engine::ui::Text>()->SetFontSize(20);
    label->GetComponent<engine::ui::Text>()->SetText("Go");

    // On a 1080 x 1920 screen every canvas unit is 1.5 pixels.
    const RecordingUiPainter painter = Draw(scene, {1080, 1920});
    const UiQuad& quad = painter.Find("Gear")->image->quad;
    // The local bottom-left corner (-50, -20) turns to (20, -50) around the centre.
    const glm::vec2 bottomLeft = quad.corners[UiQuad::BottomLeft];
    EXPECT_NEAR(bottomLeft.x, (300 + 20) * 1.5f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 1920 - (400 - 50) * 1.5f, 1e-3f);
    // The edges are parallel to the axes again after a quarter turn, but the corner named
    // BottomLeft now lies at the bottom right, so the quad does not count as aligned.
    EXPECT_FALSE(quad.IsAxisAligned());
    // Width follows the quad's own bottom edge, 100 x 1.5 = 150, although the turned shape is only
    // 60 pixels wide on screen.
    EXPECT_NEAR(quad.Width(), 150.0f, 1e-3f);
    EXPECT_NEAR(quad.Height(), 60.0f, 1e-3f);
    const auto& border = painter.Find("Gear")->image->sliceBorder;
    ASSERT_TRUE(border);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*border)[i], 12.0f, 1e-4f) << "borders scale with the canvas";
    }

    const auto& text = *painter.Find("Label")->text;
    EXPECT_TRUE(text.quad.IsAxisAligned());
    // 200 x 50 units become 300 x 75 pixels, and the rect starts at its top edge, 75 pixels above
    // the screen's bottom.
    EXPECT_EQ(text.quad.Bounds(), (Rect{0, 1920 - 75, 300, 75}));
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_FLOAT_EQ(text.runs[0].style.size, 30.0f);
}

}  // namespace
