/*
 * Feeds raw input callbacks to an InputState and checks what it reports in the same frame and
 * after the next one begins. Held keys, active pointers and the window size last across frames,
 * while presses, releases, events and the close request last until BeginFrame clears them. So the
 * tests call BeginFrame first and then the callbacks of the new frame; the other way round would
 * wipe the very changes being checked. Lost focus and a disconnected gamepad must leave nothing
 * held.
 */
#include "engine/input/InputState.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputState;
using engine::Key;
using engine::PointerButton;
using engine::PointerKind;
using engine::PointerPhase;

// Reduces the frame's events to their phases, in order of arrival, so a test can compare the whole
// sequence without positions or buttons.
std::vector<PointerPhase> Phases(const InputState& state) {
    std::vector<PointerPhase> phases;
    for (const auto& event : state.PointerEvents()) {
        phases.push_back(event.Phase);
    }
    return phases;
}

TEST(InputState, KeysAreHeldAcrossFramesAndPressedOrReleasedInOne) {
    InputState state;
    state.OnKeyDown(Key::W);
    EXPECT_TRUE(state.IsKeyHeld(Key::W));
    EXPECT_TRUE(state.WasKeyPressed(Key::W));

    state.BeginFrame();
    state.OnKeyDown(Key::W);  // auto-repeat
    EXPECT_TRUE(state.IsKeyHeld(Key::W));
    EXPECT_FALSE(state.WasKeyPressed(Key::W)) << "a repeat is not a new press";

    state.BeginFrame();
    state.OnKeyUp(Key::W);
    EXPECT_FALSE(state.IsKeyHeld(Key::W));
    EXPECT_TRUE(state.WasKeyReleased(Key::W));

    state.BeginFrame();
    state.OnKeyUp(Key::W);
    EXPECT_FALSE(state.WasKeyReleased(Key::W)) << "a key that was not held cannot be released";

    // A tap inside one frame is seen as both pressed and released.
    state.BeginFrame();
    // Both changes have to be recorded as they arrive. Comparing the held state at the start and
    // end of the frame would miss the tap, since the key is up at both.
    state.OnKeyDown(Key::Space);
    state.OnKeyUp(Key::Space);
    EXPECT_TRUE(state.WasKeyPressed(Key::Space));
    EXPECT_TRUE(state.WasKeyReleased(Key::Space));
    EXPECT_FALSE(state.IsKeyHeld(Key::Space));
}

TEST(InputState, PointersPairTheirDownsAndUps) {
    InputState state;
    state.OnPointerUp(3, {1, 1}, PointerButton::Primary, PointerKind::Touch);
    state.OnPointerMove(3, {2, 2}, PointerKind::Touch);
    EXPECT_TRUE(state.PointerEvents().empty()) << "a finger that is not down reports nothing";

    state.OnPointerMove(engine::MousePointerId, {5, 6}, PointerKind::Mouse);
    ASSERT_EQ(state.PointerEvents().size(), 1u) << "the mouse reports hovering";
    // No button is held, so the move carries None.
    EXPECT_EQ(state.PointerEvents()[0].Button, PointerButton::None);
    EXPECT_EQ(state.MousePosition(), glm::vec2(5, 6));

    state.BeginFrame();
    state.OnPointerDown(3, {10, 10}, PointerButton::Primary, PointerKind::Touch);
    state.OnPointerDown(3, {20, 20}, PointerButton::Primary, PointerKind::Touch);
    // The first press ends in Cancel and not in Up, so it can be told apart from a press that was
    // really lifted.
    EXPECT_THAT(Phases(state),
                ::testing::ElementsAre(PointerPhase::Down, PointerPhase::Cancel, PointerPhase::Down))
        << "a second Down without an Up cancels the stale pointer first";
    ASSERT_EQ(state.ActivePointers().size(), 1u);
    EXPECT_EQ(state.ActivePointers()[0].Position, glm::vec2(20, 20));

    // The mouse's buttons are separate pointers under one id; a move carries the first held button.
    state.BeginFrame();
    state.OnPointerDown(engine::MousePointerId, {0, 0}, PointerButton::Secondary, PointerKind::Mouse);
    state.OnPointerDown(engine::MousePointerId, {0, 0}, PointerButton::Primary, PointerKind::Mouse);
    state.OnPointerUp(engine::MousePointerId, {4, 4}, PointerButton::Secondary, PointerKind::Mouse);
    state.OnPointerMove(engine::MousePointerId, {8, 8}, PointerKind::Mouse);
    // The secondary button went down first but is up again by now, which leaves the primary as the
    // first held button.
    EXPECT_EQ(state.PointerEvents().back().Button, PointerButton::Primary);
    // The finger went down in the previous frame and is still active, because BeginFrame clears
    // events and not held pointers.
    EXPECT_EQ(state.ActivePointers().size(), 2u) << "the finger and the mouse's primary button";
}

TEST(InputState, LosingFocusReleasesEverything) {
    InputState state;
    state.OnGamepadConnected(true);
    state.OnKeyDown(Key::D);
    state.OnGamepadButtonDown(engine::GamepadButton::South);
    state.OnGamepadStick({1.0f, 0.0f});
    state.OnPointerDown(7, {50, 50}, PointerButton::Primary, PointerKind::Touch);

    // Clears the presses made above, so that the events checked below come from the loss of focus
    // alone.
    state.BeginFrame();
    // A key let go while another window has the focus may send no key-up here. Without a release
    // at this point, D would stay held after the player comes back.
    state.OnWindowEvent({engine::WindowEventType::FocusLost, {}});

    EXPECT_FALSE(state.HasFocus());
    EXPECT_FALSE(state.IsKeyHeld(Key::D));
    EXPECT_TRUE(state.WasKeyReleased(Key::D));
    EXPECT_TRUE(state.WasGamepadButtonReleased(engine::GamepadButton::South));
    EXPECT_EQ(state.GamepadStick(), glm::vec2(0.0f));
    EXPECT_TRUE(state.ActivePointers().empty());
    EXPECT_THAT(Phases(state), ::testing::ElementsAre(PointerPhase::Cancel));
    EXPECT_TRUE(state.HasGamepad()) << "the pad is still connected";
}

TEST(InputState, WindowEventsRecordSizeAndCloseForOneFrame) {
    InputState state;
    // Both window events fall in one frame and are kept side by side, hence the count of 2.
    state.OnWindowEvent({engine::WindowEventType::Resized, {720, 1280}});
    state.OnWindowEvent({engine::WindowEventType::CloseRequested, {}});
    EXPECT_EQ(state.WindowSize(), glm::ivec2(720, 1280));
    EXPECT_TRUE(state.CloseRequested());
    EXPECT_EQ(state.WindowEvents().size(), 2u);

    state.BeginFrame();
    EXPECT_FALSE(state.CloseRequested());
    EXPECT_TRUE(state.WindowEvents().empty());
    EXPECT_EQ(state.WindowSize(), glm::ivec2(720, 1280)) << "the size lasts";
}

TEST(InputState, StickDeadZoneRisesSmoothlyFromItsEdge) {
    struct Case {
        glm::vec2 raw;
        glm::vec2 expected;
    };
    // Columns: raw deflection, stick after the default dead zone of 0.2.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0.0f, 0.0f}},        // inside the dead zone: at rest
        {{0.2f, 0.0f}, {0.0f, 0.0f}},        // on its edge: still at rest, no jump past it
        {{0.6f, 0.0f}, {0.5f, 0.0f}},        // halfway between the edge and full deflection
        {{0.0f, -1.0f}, {0.0f, -1.0f}},      // full deflection keeps length 1
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // a square pad's corner is held to length 1
        {{3.0f, 0.0f}, {1.0f, 0.0f}},        // raw values beyond the range are clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "raw " << c.raw.x << ", " << c.raw.y);
        InputState state;
        state.OnGamepadStick(c.raw);
        // The expected values follow (length - 0.2) / (1 - 0.2) along the direction of the stick,
        // with the length first capped at 1. A deflection of 0.6 gives 0.4 / 0.8 = 0.5. The corner
        // (1, 1) has length 1.41, is capped to 1 and so gives 0.7071 on each axis.
        EXPECT_NEAR(state.GamepadStick().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(state.GamepadStick().y, c.expected.y, 1e-4f);
    }
}

TEST(InputState, DisconnectingTheGamepadCentresAndReleasesIt) {
    InputState state;
    state.OnGamepadConnected(true);
    state.OnGamepadStick({0.0f, 1.0f});
    state.OnGamepadButtonDown(engine::GamepadButton::Start);
    // Starts a new frame so that the release seen below belongs to the disconnection and not to
    // the frame of the press.
    state.BeginFrame();
    state.OnGamepadConnected(false);
    EXPECT_FALSE(state.HasGamepad());
    // The raw value is checked because the filtered stick would also read zero for a small
    // leftover inside the dead zone.
    EXPECT_EQ(state.GamepadStickRaw(), glm::vec2(0.0f));
    EXPECT_TRUE(state.WasGamepadButtonReleased(engine::GamepadButton::Start));
}

}  // namespace
