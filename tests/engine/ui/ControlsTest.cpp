/*
 * Checks how a slider turns its value into layout and how an event copes with edits to its own
 * listeners. The slider tests build a small canvas with a bar, attach child rects to the slider,
 * set a value and read the result back from the children. That result shows up as anchors for
 * plain rects and as a fill amount for a filled image. The event test records the order of calls
 * over two firings.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::SliderDirection;
using tervane::test::UiTestScene;

// Compares with float tolerance because mirrored directions may compute 1 - value, which need not
// round to the literal in the table.
void ExpectAnchors(const engine::ui::RectTransform& rect, glm::vec2 min, glm::vec2 max,
                   const std::string& what) {
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().x, min.x) << what;
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, min.y) << what;
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().x, max.x) << what;
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().y, max.y) << what;
}

TEST(SliderTest, FillAndHandleFollowTheValue) {
    struct Case {
        SliderDirection direction;
        float value;
        glm::vec2 fillMin, fillMax;      // expected anchors of the fill
        glm::vec2 handleMin, handleMax;  // expected anchors of the handle
    };
    // The fill spans from the starting edge to the value, while the handle's two anchors coincide
    // along the sliding axis. TopToBottom at 0.1 fills y from 0.9 to 1 and puts the handle at y
    // 0.9.
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}},
        {SliderDirection::RightToLeft, 0.25f, {0.75f, 0}, {1, 1}, {0.75f, 0}, {0.75f, 1}},
        {SliderDirection::BottomToTop, 0.5f, {0, 0}, {1, 0.5f}, {0, 0.5f}, {1, 0.5f}},
        {SliderDirection::TopToBottom, 0.1f, {0, 0.9f}, {1, 1}, {0, 0.9f}, {1, 0.9f}},
        // Values outside 0..1 are clamped.
        {SliderDirection::LeftToRight, 1.5f, {0, 0}, {1, 1}, {1, 0}, {1, 1}},
        {SliderDirection::LeftToRight, -1.0f, {0, 0}, {0, 1}, {0, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        engine::GameObject* bar = scene.Object("Bar", scene.Canvas("Canvas", 0));
        auto* fill = scene.Object("Fill", bar)->GetComponent<engine::ui::RectTransform>();
        auto* handle = scene.Object("Handle", bar)->GetComponent<engine::ui::RectTransform>();
        auto* slider = bar->AddComponent<engine::ui::Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetDirection(c.direction);
        slider->SetValue(c.value);
        const std::string what =
            std::to_string(static_cast<int>(c.direction)) + " at " + std::to_string(c.value);
        ExpectAnchors(*fill, c.fillMin, c.fillMax, what + " (fill)");
        ExpectAnchors(*handle, c.handleMin, c.handleMax, what + " (handle)");
    }
}

TEST(SliderTest, FilledImageTakesTheValueAsFillAmount) {
    UiTestScene scene;
    engine::GameObject* bar = scene.Object("Bar", scene.Canvas("Canvas", 0));
    engine::GameObject* fill = scene.Object("Fill", bar);
    auto* image = fill->AddComponent<engine::ui::Image>();
    // With this type the anchors stay stretched to (1, 1) and only the fill amount carries the
    // value; shrinking both would apply 0.4 twice.
    image->SetType(engine::ui::ImageType::Filled);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(fill->GetComponent<engine::ui::RectTransform>());
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.4f);
    EXPECT_EQ(fill->GetComponent<engine::ui::RectTransform>()->GetAnchorMax(), glm::vec2(1.0f));

    // A fill that disappears is simply forgotten.
    scene.GetWorld().DestroyImmediate(fill);
    // Both fill and image dangle from here on, so only the slider may be queried.
    slider->SetValue(0.6f);
    EXPECT_EQ(slider->GetFillRect(), nullptr);
}

TEST(UiEventTest, ListenersMayChangeTheListWhileItFires) {
    engine::ui::UiEvent event;
    std::vector<std::string> calls;
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    // The first listener captures this id by reference, so it must be assigned before the first
    // Invoke.
    second = event.AddListener([&] { calls.push_back("second"); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed ones stop at once, added ones wait";
    calls.clear();
    // The first listener runs again and adds another listener, which also waits, so "added"
    // appears once here.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
