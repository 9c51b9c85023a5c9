#include "engine/input/InputState.h"
#include "engine/input/VirtualJoystick.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

using engine::InputState;
using engine::JoystickSource;
using engine::Key;
using engine::PointerButton;
using engine::PointerKind;
using engine::VirtualJoystick;

// A portrait phone screen; the default radius is 12 % of the shorter side: 120 px.
constexpr glm::vec2 Screen{1000.0f, 2000.0f};
constexpr float Radius = 120.0f;
constexpr glm::vec2 Centre{500.0f, 1500.0f};
constexpr engine::PointerId Finger = 4;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

class Joystick : public ::testing::Test {
protected:
    // Runs one frame: `feed` fills the frame's input, then the joystick reads it.
    template <class Feed>
    void Frame(Feed feed) {
        m_Input.BeginFrame();
        feed(m_Input);
        m_Joystick.Update(m_Input, Screen);
    }
    void Frame() {
        Frame([](InputState&) {});
    }

    void Down(glm::vec2 at, PointerButton button = PointerButton::Primary) {
        Frame([&](InputState& input) { input.OnPointerDown(Finger, at, button, PointerKind::Touch); });
    }
    void Move(glm::vec2 to) {
        Frame([&](InputState& input) { input.OnPointerMove(Finger, to, PointerKind::Touch); });
    }
    void Up(glm::vec2 at) {
        Frame([&](InputState& input) {
            input.OnPointerUp(Finger, at, PointerButton::Primary, PointerKind::Touch);
        });
    }

    InputState m_Input;
    VirtualJoystick m_Joystick;
};

TEST_F(Joystick, AmountIsTheDragOverTheRadiusWithYUp) {
    struct Case {
        glm::vec2 drag;  // pixels from the centre, screen axes (y down)
        glm::vec2 amount;
        glm::vec2 knob;  // pixels from the centre
    };
    constexpr float R = Radius;
    // Columns: drag, expected amount, expected knob offset.
    const Case cases[] = {
        {{0, -R}, {0, 1}, {0, -R}},                              // up is (0, 1)
        {{R, 0}, {1, 0}, {R, 0}},                                // right is (1, 0)
        {{0, R}, {0, -1}, {0, R}},                               // down is (0, -1)
        {{-R / 2, 0}, {-0.5f, 0}, {-R / 2, 0}},                  // half way is half the amount
        {{3 * R, -4 * R}, {0.6f, 0.8f}, {0.6f * R, -0.8f * R}},  // beyond the radius: length 1
        {{5, 5}, {0, 0}, {5, 5}},                                // a tiny move inside the dead zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        Down(Centre);
        Move(Centre + c.drag);
        EXPECT_TRUE(m_Joystick.IsExecuting());
        EXPECT_EQ(m_Joystick.Source(), JoystickSource::Pointer);
        ExpectNear(m_Joystick.Amount(), c.amount);
        ExpectNear(m_Joystick.Knob() - m_Joystick.Centre(), c.knob);
        Up(Centre + c.drag);
    }
}

TEST_F(Joystick, ReleaseEndsExecutingAndKeepsTheLastAmount) {
    Down(Centre + glm::vec2(0.0f, 300.0f));
    EXPECT_EQ(m_Joystick.Centre(), Centre + glm::vec2(0.0f, 300.0f)) << "the centre floats to the press";
    Move(m_Joystick.Centre() + glm::vec2(Radius, 0.0f));
    // Coming back to the centre before lifting: the amount drops to zero, the last one is kept.
    Move(m_Joystick.Centre());
    ExpectNear(m_Joystick.Amount(), {0.0f, 0.0f});
    EXPECT_TRUE(m_Joystick.IsExecuting());
    EXPECT_FALSE(m_Joystick.WasReleased());

    Up(m_Joystick.Centre());
    EXPECT_FALSE(m_Joystick.IsExecuting());
    EXPECT_TRUE(m_Joystick.WasReleased());
    EXPECT_EQ(m_Joystick.Source(), JoystickSource::None);
    ExpectNear(m_Joystick.LastAmount(), {1.0f, 0.0f});

    Frame();
    EXPECT_FALSE(m_Joystick.WasReleased()) << "the release is seen in one frame only";
    ExpectNear(m_Joystick.LastAmount(), {1.0f, 0.0f});
}

TEST_F(Joystick, ATapWithinOneFrameStillExecutesForAFrame) {
    Frame([](InputState& input) {
        input.OnPointerDown(Finger, Centre, PointerButton::Primary, PointerKind::Touch);
        input.OnPointerMove(Finger, Centre + glm::vec2(0.0f, -Radius), PointerKind::Touch);
        input.OnPointerUp(Finger, Centre + glm::vec2(0.0f, -Radius), PointerButton::Primary,
                          PointerKind::Touch);
    });
    EXPECT_TRUE(m_Joystick.IsExecuting());
    ExpectNear(m_Joystick.Amount(), {0.0f, 1.0f});
    Frame();
    EXPECT_TRUE(m_Joystick.WasReleased());
    ExpectNear(m_Joystick.LastAmount(), {0.0f, 1.0f});
}

TEST_F(Joystick, OnlyPrimaryPressesInTheAreaAndOffTheUiStartIt) {
    struct Case {
        const char* what;
        glm::vec2 at;
        PointerButton button;
        bool overUi;
        bool starts;
    };
    // Columns: what it shows, press position, button, whether the UI reports the press, result.
    const Case cases[] = {
        {"inside the bottom 70 %", {500.0f, 700.0f}, PointerButton::Primary, false, true},
        {"in the top 30 %", {500.0f, 500.0f}, PointerButton::Primary, false, false},
        {"on a button of the UI", {500.0f, 1500.0f}, PointerButton::Primary, true, false},
        {"with the right mouse button", {500.0f, 1500.0f}, PointerButton::Secondary, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualJoystick joystick;
        joystick.SetPointerOverUi([&](glm::vec2 position) { return c.overUi && position == c.at; });
        InputState input;
        input.OnPointerDown(Finger, c.at, c.button, PointerKind::Touch);
        joystick.Update(input, Screen);
        EXPECT_EQ(joystick.IsExecuting(), c.starts);

        // A pointer that was refused stays refused when it moves into the area.
        input.BeginFrame();
        input.OnPointerMove(Finger, {500.0f, 1600.0f}, PointerKind::Touch);
        joystick.Update(input, Screen);
        EXPECT_EQ(joystick.IsExecuting(), c.starts);
    }
}

TEST_F(Joystick, ASecondFingerDoesNotTakeOver) {
    Down(Centre);
    Frame([](InputState& input) {
        input.OnPointerDown(9, Centre + glm::vec2(200.0f, 0.0f), PointerButton::Primary, PointerKind::Touch);
    });
    EXPECT_EQ(m_Joystick.Centre(), Centre);
    Up(Centre);
    Frame([](InputState& input) { input.OnPointerMove(9, Centre, PointerKind::Touch); });
    EXPECT_FALSE(m_Joystick.IsExecuting()) << "the other finger went down while it was held";
}

TEST_F(Joystick, KeyboardAndGamepadDriveTheSameControl) {
    using enum JoystickSource;
    struct Case {
        std::vector<Key> keys;
        glm::vec2 stick;  // raw
        bool pointer;     // a finger held at the centre
        JoystickSource source;
        glm::vec2 amount;
    };
    constexpr float D = 0.70710678f;
    // Columns: held keys, raw stick, finger down, expected source, expected amount.
    const Case cases[] = {
        {{Key::W}, {}, false, Keyboard, {0, 1}},              // W is up
        {{Key::Up, Key::D}, {}, false, Keyboard, {D, D}},     // arrow and letter: a unit diagonal
        {{Key::A, Key::Left}, {}, false, Keyboard, {-1, 0}},  // a letter and its arrow count once
        {{Key::S, Key::W}, {}, false, Keyboard, {0, 0}},      // opposites cancel, still operated
        {{}, {0.6f, 0}, false, Gamepad, {0.5f, 0}},           // the stick past its dead zone
        {{}, {0.1f, 0}, false, None, {0, 0}},                 // the stick inside its dead zone
        {{Key::Down}, {1, 0}, false, Keyboard, {0, -1}},      // keys win over the stick
        {{Key::Right}, {}, true, Pointer, {0, 0}},            // a held finger wins over keys
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(testing::Message() << "row " << row);
        VirtualJoystick joystick;
        InputState input;
        input.OnGamepadConnected(true);
        for (Key key : c.keys) {
            input.OnKeyDown(key);
        }
        input.OnGamepadStick(c.stick);
        if (c.pointer) {
            input.OnPointerDown(Finger, Centre, PointerButton::Primary, PointerKind::Touch);
        }
        joystick.Update(input, Screen);
        EXPECT_EQ(joystick.Source(), c.source);
        EXPECT_EQ(joystick.IsExecuting(), c.source != JoystickSource::None);
        ExpectNear(joystick.Amount(), c.amount);
    }
}

TEST_F(Joystick, LettingGoOfKeysOrStickIsARelease) {
    Frame([](InputState& input) { input.OnKeyDown(Key::D); });
    Frame([](InputState& input) {
        input.OnKeyUp(Key::D);
        input.OnKeyDown(Key::W);
    });
    EXPECT_FALSE(m_Joystick.WasReleased()) << "changing keys keeps it operated";
    Frame([](InputState& input) { input.OnKeyUp(Key::W); });
    EXPECT_TRUE(m_Joystick.WasReleased());
    ExpectNear(m_Joystick.LastAmount(), {0.0f, 1.0f});

    Frame([](InputState& input) { input.OnGamepadStick({-1.0f, 0.0f}); });
    EXPECT_EQ(m_Joystick.Source(), JoystickSource::Gamepad);
    Frame([](InputState& input) { input.OnGamepadStick({-0.05f, 0.0f}); });
    EXPECT_TRUE(m_Joystick.WasReleased()) << "back inside the dead zone";
    ExpectNear(m_Joystick.LastAmount(), {-1.0f, 0.0f});

    // A finger lifted while keys are held hands over to the keys without a release.
    Frame([](InputState& input) { input.OnKeyDown(Key::A); });
    Down(Centre);
    Up(Centre);
    EXPECT_TRUE(m_Joystick.IsExecuting());
    EXPECT_EQ(m_Joystick.Source(), JoystickSource::Keyboard);
}

TEST_F(Joystick, ReportsChangedAmountsWhileExecutingButNotTheRelease) {
    std::vector<glm::vec2> reports;
    m_Joystick.SetAmountCallback(
        [&](const VirtualJoystick&, glm::vec2 amount) { reports.push_back(amount); });
    Down(Centre);                                // first frame of the hold: reported, (0, 0)
    Move(Centre + glm::vec2(Radius, 0.0f));      // changed: reported
    Move(Centre + glm::vec2(2 * Radius, 0.0f));  // clamped to the same amount: not reported
    Up(Centre);                                  // release: not reported
    Down(Centre + glm::vec2(Radius, 0.0f));      // a new hold reports again
    ASSERT_EQ(reports.size(), 3u);
    ExpectNear(reports[0], {0.0f, 0.0f});
    ExpectNear(reports[1], {1.0f, 0.0f});
    ExpectNear(reports[2], {0.0f, 0.0f});
}

}  // namespace
