#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RecordingUiPainter.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tervane::test::UiTestScene;

TEST(CanvasScalerTest, ScreenSizeBecomesScaleAndCanvasSize) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;           // expected screen pixels per canvas unit
        glm::vec2 canvasSize;  // expected, canvas units
    };
    const Case cases[] = {
        // The reference screen itself.
        {{720, 1280}, 0.5f, 1.0f, {720, 1280}},
        // Same aspect, bigger: both ratios are 1.5.
        {{1080, 1920}, 0.5f, 1.5f, {720, 1280}},
        // A taller phone: the geometric mean of 1.5 and 1.828125.
        {{1080, 2340}, 0.5f, std::sqrt(1.5f * 1.828125f), {652.197f, 1413.088f}},
        // Matching the width only keeps 720 across; matching the height keeps 1280 up.
        {{1080, 2340}, 0.0f, 1.5f, {720, 1560}},
        {{1080, 2340}, 1.0f, 1.828125f, {590.769f, 1280}},
        // A screen without a size (a minimised window) leaves the scale at 1.
        {{0, 0}, 0.5f, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        engine::GameObject* root = scene.Canvas("Canvas", 0);
        root->GetComponent<engine::ui::CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        engine::GameObject* backdrop = scene.Panel("Backdrop", root);
        backdrop->AddComponent<engine::ui::Image>();

        engine::ui::RecordingUiPainter painter;
        engine::ui::UiRenderer::Draw(scene.GetWorld(), painter, c.screen);
        const auto* canvas = root->GetComponent<engine::ui::Canvas>();
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f) << what;
        EXPECT_NEAR(canvas->GetCanvasSize().x, c.canvasSize.x, 1e-2f) << what;
        EXPECT_NEAR(canvas->GetCanvasSize().y, c.canvasSize.y, 1e-2f) << what;

        // Whatever the scale, a stretched element covers the whole screen.
        const engine::ui::Rect bounds = painter.Find("Backdrop")->image->quad.Bounds();
        EXPECT_NEAR(bounds.x, 0.0f, 1e-2f) << what;
        EXPECT_NEAR(bounds.y, 0.0f, 1e-2f) << what;
        EXPECT_NEAR(bounds.width, c.screen.x, 1e-2f) << what;
        EXPECT_NEAR(bounds.height, c.screen.y, 1e-2f) << what;
    }
}

}  // namespace
