#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUiPainter.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::ui::Canvas;
using tervane::test::UiTestScene;

std::vector<std::string> DrawnNames(UiTestScene& scene) {
    engine::ui::RecordingUiPainter painter;
    engine::ui::UiRenderer::Draw(scene.GetWorld(), painter, UiTestScene::Screen);
    return painter.DrawnObjects();
}

TEST(UiDrawOrderTest, CanvasesBySortingOrderThenDepthFirstWithin) {
    UiTestScene scene;
    const engine::ui::Rect box{0, 0, 10, 10};
    // Hierarchy (sorting orders in brackets; "override" canvases sort on their own):
    //   Main [root 0]: A (with child A1), Nested [no override] (N1), B, Overlay [override 7] (O1),
    //                  Under [override -1] (U1), Hidden [disabled] (H1), Off (inactive), Ghost (image
    //                  disabled)
    //   Top [root 7]: T1      (same order as Overlay, later in the hierarchy)
    //   Back [root -5]: K1
    engine::GameObject* main = scene.Canvas("Main", 0);
    engine::GameObject* a = scene.Image("A", main, box);
    scene.Image("A1", a, box);
    engine::GameObject* nested = scene.Object("Nested", main);
    nested->AddComponent<Canvas>();
    scene.Image("N1", nested, box);
    scene.Image("B", main, box);
    scene.Image("O1", scene.Canvas("Overlay", 7, main), box);
    scene.Image("U1", scene.Canvas("Under", -1, main), box);
    engine::GameObject* hidden = scene.Canvas("Hidden", 3, main);
    hidden->GetComponent<Canvas>()->SetEnabled(false);
    scene.Image("H1", hidden, box);
    scene.Image("Off", main, box)->SetActive(false);
    scene.Image("Ghost", main, box)->GetComponent<engine::ui::Image>()->SetEnabled(false);
    scene.Image("T1", scene.Canvas("Top", 7), box);
    scene.Image("K1", scene.Canvas("Back", -5), box);

    EXPECT_EQ(DrawnNames(scene), (std::vector<std::string>{"K1", "U1", "A", "A1", "N1", "B", "O1", "T1"}));
}

// A form moves its canvases to a new depth by adding one delta to every canvas below it, its own
// first, inactive ones included: delta = 1000 x group depth + 10 x depth in group - current order +
// the order its canvas had in the layout. Nested canvases keep their offsets to the form's canvas.
TEST(UiDrawOrderTest, DepthShiftKeepsNestedCanvasOffsets) {
    struct Move {
        int groupDepth;
        int depthInGroup;
    };
    struct Case {
        const char* what;
        int formOrder;    // in the layout
        int nestedOrder;  // in the layout
        bool nestedActive;
        std::vector<Move> moves;
        int expectedForm;
        int expectedNested;
    };
    const Case cases[] = {
        // The worked example: layout orders 3 and 5, group depth 2, depth 4 in the group.
        {"group 2, depth 4", 3, 5, true, {{2, 4}}, 2043, 2045},
        // An inactive nested canvas is shifted too, so it is right when it is shown later.
        {"inactive nested", 3, 5, false, {{2, 4}}, 2043, 2045},
        // Moving again starts from the current order, so the layout offset is not added twice.
        {"moved twice", 3, 5, true, {{2, 4}, {2, 5}}, 2053, 2055},
        // A nested canvas below the form's own order stays below it.
        {"nested underneath", 0, -1, true, {{1, 2}}, 1020, 1019},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        engine::GameObject* root = scene.Canvas("UIRoot", 0);
        engine::GameObject* form = scene.Canvas("Form", c.formOrder, root);
        engine::GameObject* nested = scene.Canvas("Popup", c.nestedOrder, scene.Panel("Body", form));
        nested->SetActive(c.nestedActive);
        const int originalDepth = form->GetComponent<Canvas>()->GetSortingOrder();

        std::vector<Canvas*> canvases;
        for (const Move& move : c.moves) {
            const int oldDepth = form->GetComponent<Canvas>()->GetSortingOrder();
            const int delta = 1000 * move.groupDepth + 10 * move.depthInGroup - oldDepth + originalDepth;
            Canvas::CollectCanvases(*form, canvases);
            ASSERT_EQ(canvases.size(), 2u) << c.what;
            EXPECT_EQ(canvases.front(), form->GetComponent<Canvas>())
                << c.what << ": the form's own comes first";
            for (Canvas* canvas : canvases) {
                canvas->SetSortingOrder(canvas->GetSortingOrder() + delta);
            }
            canvases.clear();
        }
        EXPECT_EQ(form->GetComponent<Canvas>()->GetEffectiveSortingOrder(), c.expectedForm) << c.what;
        EXPECT_EQ(nested->GetComponent<Canvas>()->GetEffectiveSortingOrder(), c.expectedNested) << c.what;
    }
}

TEST(UiDrawOrderTest, ShiftedFormsDrawByTheirNewOrders) {
    // Two forms of one group: the one given depth 1 draws above the one at depth 0 even though it
    // comes first in the hierarchy, and its popup stays above its body.
    UiTestScene scene;
    const engine::ui::Rect box{0, 0, 10, 10};
    engine::GameObject* group = scene.Canvas("Group", 1000, scene.Canvas("UIRoot", 0));
    engine::GameObject* upper = scene.Canvas("Upper", 3, group);
    scene.Image("UpperBody", upper, box);
    scene.Image("UpperPopup", scene.Canvas("UpperPopupCanvas", 5, upper), box);
    engine::GameObject* lower = scene.Canvas("Lower", 3, group);
    scene.Image("LowerBody", lower, box);
    const std::pair<engine::GameObject*, int> depths[] = {{upper, 1}, {lower, 0}};
    for (const auto& [form, depth] : depths) {
        std::vector<Canvas*> canvases;
        Canvas::CollectCanvases(*form, canvases);
        const int delta = 1000 + 10 * depth - canvases.front()->GetSortingOrder() + 3;
        for (Canvas* canvas : canvases) {
            canvas->SetSortingOrder(canvas->GetSortingOrder() + delta);
        }
    }
    EXPECT_EQ(DrawnNames(scene), (std::vector<std::string>{"LowerBody", "UpperBody", "UpperPopup"}));
}

}  // namespace
