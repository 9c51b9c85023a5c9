#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::RectTransformSettings;
using tervane::test::UiTestScene;

RectTransformSettings Layout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 sizeDelta, glm::vec3 scale = glm::vec3(1.0f)) {
    RectTransformSettings settings;
    settings.anchorMin = anchorMin;
    settings.anchorMax = anchorMax;
    settings.pivot = pivot;
    settings.anchoredPosition = position;
    settings.sizeDelta = sizeDelta;
    settings.localScale = scale;
    return settings;
}

void ExpectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// A 200 x 100 panel whose bottom-left sits at (100, 200) of the 720 x 1280 canvas.
const RectTransformSettings Panel = Layout({0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100});

TEST(RectTransformTest, WorldRectFollowsAnchorsPivotSizeAndParent) {
    struct Case {
        const char* what;
        std::optional<RectTransformSettings> parent;  // between the canvas and the element; none: the canvas
        RectTransformSettings element;
        Rect expected;  // canvas space
    };
    const Case cases[] = {
        // Stretch anchors cover the parent exactly when the size delta is zero.
        {"full stretch",
         std::nullopt,
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
         {0, 0, 720, 1280}},
        // A negative size delta insets the stretched rect; the position shifts it.
        {"inset stretch",
         std::nullopt,
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -100}),
         {30, 50, 680, 1180}},
        // Fixed anchor at the centre, centred pivot: the size is the size delta.
        {"centred",
         std::nullopt,
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
         {310, 615, 100, 50}},
        // Top-right anchor with a top-right pivot: the position is the corner's offset.
        {"top-right corner",
         std::nullopt,
         Layout({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}),
         {500, 1150, 200, 100}},
        // The pivot, not the centre, lands on the anchor point.
        {"pivot at top-left",
         std::nullopt,
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}),
         {360, 540, 100, 100}},
        // Stretched across, fixed in height at the bottom edge.
        {"bottom bar",
         std::nullopt,
         Layout({0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-20, 80}),
         {10, 20, 700, 80}},
        // Nested: the anchors take fractions of the panel, not of the canvas.
        {"stretch in panel",
         Panel,
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}),
         {110, 210, 180, 80}},
        {"right edge of panel",
         Panel,
         Layout({1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {50, 20}),
         {305, 240, 50, 20}},
        // A parent's local scale scales everything below, about the parent's pivot.
        {"scaled panel",
         Layout({0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100}, {2, 2, 1}),
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
         {100, 200, 400, 200}},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        engine::GameObject* parent = scene.Canvas("Canvas", 0);
        if (c.parent) {
            parent = scene.Object("Panel", parent);
            parent->GetComponent<RectTransform>()->Apply(*c.parent);
        }
        engine::GameObject* element = scene.Object("Element", parent);
        element->GetComponent<RectTransform>()->Apply(c.element);
        ExpectRectNear(element->GetComponent<RectTransform>()->GetWorldRect(), c.expected, c.what);
    }
}

TEST(RectTransformTest, AnchoredPositionSurvivesAResizeAndTakesTransformMoves) {
    UiTestScene scene;
    engine::GameObject* canvas = scene.Canvas("Canvas", 0);
    engine::GameObject* badge = scene.Object("Badge", canvas);
    auto* rect = badge->GetComponent<RectTransform>();
    rect->Apply(Layout({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}));

    // A taller screen changes the canvas size (the scaler follows the width, so that is 720 x 1560);
    // the badge stays 10 units from the top-right corner.
    canvas->GetComponent<engine::ui::CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
    canvas->GetComponent<engine::ui::Canvas>()->SetScreenSize({720, 1560});
    ExpectRectNear(rect->GetWorldRect(), {660, 1500, 50, 50}, "after the resize");

    // Tweens move the Transform; the rect follows and the anchored position reports the move.
    engine::Transform* transform = badge->GetTransform();
    transform->SetLocalPosition(transform->GetLocalPosition() + glm::vec3(-5, 0, 0));
    EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(-15, -10));
    ExpectRectNear(rect->GetWorldRect(), {655, 1500, 50, 50}, "after the move");
}

}  // namespace
