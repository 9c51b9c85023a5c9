/*
 * Checks how UiEventSystem turns pointer input into hits, hover changes, presses and clicks. The
 * raycast test builds a new HitScene for each case, alters it and looks up what lies under one
 * point. The other tests share the PointerTest fixture, where probes on three objects append their
 * callbacks to one log. Input enters through Send, and the tests then read the log, with or
 * without its hover lines, count button clicks or ask which object a pointer holds. Points are
 * written in canvas units and pass through ScreenPoint before they reach the event system.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ui::PointerAction;
using engine::ui::PointerButton;
using engine::ui::PointerEventData;
using engine::ui::PointerInput;
using engine::ui::UiEventSystem;
using tervane::test::ScreenPoint;
using tervane::test::UiTestScene;

// Hit-testing scene: a full-screen Back image and a Front image over canvas (100..300, 100..300).
struct HitScene {
    // Has to stay the first member: the initialisers below call it, and members are built in the
    // order they are declared.
    UiTestScene scene;
    GameObject* canvas = scene.Canvas("Canvas", 0);
    GameObject* back = scene.Image("Back", canvas, {0, 0, 720, 1280});
    // The last two numbers are width and height, so the far edges lie at 100 + 200 = 300. The
    // point (150, 150) used by most cases is on both images, and Front wins as the later sibling.
    GameObject* front = scene.Image("Front", canvas, {100, 100, 200, 200});

    engine::ui::Image* FrontImage() { return front->GetComponent<engine::ui::Image>(); }
};

TEST(UiEventSystemTest, RaycastFindsTheTopmostBlockingTarget) {
    struct Case {
        const char* what;
        // Runs on a scene built for this case alone, before the event system is created, so no
        // case sees the changes of another.
        std::function<void(HitScene&)> setup;
        glm::vec2 point;       // canvas units
        const char* expected;  // name of the object hit; null for none
    };
    const Case cases[] = {
        {"the later sibling is on top", [](HitScene&) {}, {150, 150}, "Front"},
        {"a fully transparent element still blocks",
         [](HitScene& s) {
             // Alpha is set to zero in both places, the image colour and the group, so neither
             // kind of transparency may let the pointer through.
             s.FrontImage()->SetColor({1, 1, 1, 0});
             s.front->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
         },
         {150, 150},
         "Front"},
        {"a non-raycast-target lets the pointer through",
         [](HitScene& s) { s.FrontImage()->SetRaycastTarget(false); },
         {150, 150},
         "Back"},
        {"a group that does not block lets it through",
         [](HitScene& s) { s.front->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false); },
         {150, 150},
         "Back"},
        {"a disabled group does nothing",
         [](HitScene& s) {
             // The same setting as in the case above, but on a disabled group: its flag must then
             // count for nothing, and Front is hit again.
             auto* group = s.front->AddComponent<engine::ui::CanvasGroup>();
             group->SetBlocksRaycasts(false);
             group->SetEnabled(false);
         },
         {150, 150},
         "Front"},
        {"an inactive element is ignored",
         [](HitScene& s) { s.front->SetActive(false); },
         {150, 150},
         "Back"},
        {"a disabled image is ignored",
         [](HitScene& s) { s.FrontImage()->SetEnabled(false); },
         {150, 150},
         "Back"},
        {"the far edge of a rect is outside it", [](HitScene&) {}, {300, 150}, "Back"},
        {"off the screen nothing is hit", [](HitScene&) {}, {-5, 150}, nullptr},
        {"a higher-order canvas wins though earlier in the hierarchy",
         [](HitScene& s) {
             // Moving the overlay to the front of the sibling list makes hierarchy order speak
             // against it, so only its order of 5 against 0 can make Popup win.
             GameObject* overlay = s.scene.Canvas("Overlay", 5);
             overlay->GetTransform()->SetAsFirstSibling();
             s.scene.Image("Popup", overlay, {100, 100, 200, 200});
         },
         {150, 150},
         "Popup"},
        {"a lower-order canvas stays below though later in the hierarchy",
         [](HitScene& s) {
             // Added after the main canvas, so hierarchy order would favour it; order -1 against 0
             // must still keep it under Front.
             s.scene.Image("Under", s.scene.Canvas("Lower", -1), {100, 100, 200, 200});
         },
         {150, 150},
         "Front"},
        {"a canvas without a raycaster is not hit",
         [](HitScene& s) {
             // The closing false leaves the raycaster out. Deaf fills the screen at order 5, so it
             // would win here if its canvas could be hit.
             s.scene.Image("Deaf", s.scene.Canvas("NoRaycaster", 5, nullptr, false), {0, 0, 720, 1280});
         },
         {150, 150},
         "Front"},
        {"a nested canvas needs its own raycaster",
         [](HitScene& s) {
             // The Canvas component is added by hand with no raycaster beside it. Inner has the
             // same rect as Front and comes later, so it would be found if the outer canvas's
             // raycaster also served nested canvases.
             GameObject* nested = s.scene.Panel("Nested", s.canvas);
             nested->AddComponent<engine::ui::Canvas>();
             s.scene.Image("Inner", nested, {100, 100, 200, 200});
         },
         {150, 150},
         "Front"},
        {"a rect mask clips hits too",
         [](HitScene& s) {
             // The mask covers 0 to 120 on both axes. It starts at the origin, so Front still
             // covers 100 to 300 once it is a child of the mask, and (150, 150) is inside Front
             // but past the mask's edge.
             GameObject* mask = s.scene.Image("Mask", s.canvas, {0, 0, 120, 120});
             mask->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
             mask->AddComponent<engine::ui::RectMask>();
             s.front->GetTransform()->SetParent(mask->GetTransform(), false);
         },
         {150, 150},
         "Back"},
    };
    for (const Case& c : cases) {
        HitScene s;
        c.setup(s);
        UiEventSystem events(s.scene.GetWorld(), UiTestScene::Screen);
        GameObject* hit = events.Raycast(ScreenPoint(c.point.x, c.point.y));
        // A miss is compared as the word "nothing", which avoids reading a name through a null
        // pointer and keeps failure messages readable.
        EXPECT_EQ(hit ? hit->GetName() : std::string("nothing"), c.expected ? c.expected : "nothing")
            << c.what;
        // Both queries must agree: the pointer is over the UI exactly when the case expects some
        // object to be hit.
        EXPECT_EQ(events.IsPointerOverUi(ScreenPoint(c.point.x, c.point.y)), c.expected != nullptr) << c.what;
    }
}

// Logs every pointer callback it gets as "Object.event", with " secondary" for that button.
class PointerProbe final : public engine::Behaviour,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IPointerClickHandler {
public:
    explicit PointerProbe(std::vector<std::string>& log) : m_Log(log) {}

    void OnPointerEnter(PointerEventData& data) override { Log("enter", data); }
    void OnPointerExit(PointerEventData& data) override { Log("exit", data); }
    void OnPointerDown(PointerEventData& data) override { Log("down", data); }
    void OnPointerUp(PointerEventData& data) override { Log("up", data); }
    void OnPointerClick(PointerEventData& data) override { Log("click", data); }

private:
    void Log(const char* event, const PointerEventData& data) {
        std::string line = GetGameObject()->GetName();
        line.append(".").append(event);
        // Other buttons leave the line bare, so the lists expected for primary presses need no
        // suffix.
        if (data.button == PointerButton::Secondary) {
            line.append(" secondary");
        }
        m_Log.push_back(line);
    }

    // Refers to the fixture's log, so all probes write to one list and the order of events across
    // objects can be checked. PointerTest destroys the log before the scene, so a probe must not
    // write to it during teardown.
    std::vector<std::string>& m_Log;
};

// Canvas > Panel [probe] > A [probe] (with child A1, no probe), B [probe]; A at 100..200, B at 300..400.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        GameObject* canvas = m_Scene.Canvas("Canvas", 0);
        m_Panel = m_Scene.Panel("Panel", canvas);
        m_A = m_Scene.Image("A", m_Panel, {100, 100, 100, 100});
        // The rect is relative to A, so on the canvas A1 covers 100 + 10 = 110 up to 130. OnA1 at
        // 115 falls inside it, OnA at 150 does not.
        m_Scene.Image("A1", m_A, {10, 10, 20, 20});
        m_B = m_Scene.Image("B", m_Panel, {300, 100, 100, 100});
        // A1 is left out on purpose: an event that lands on it has to climb to A before anything
        // is logged.
        for (GameObject* object : {m_Panel, m_A, m_B}) {
            object->AddComponent<PointerProbe>(m_Log);
        }
    }

    // The defaults describe pointer 0, not a touch, with the primary button. Calls that keep them
    // share one pointer, and with it the hover and press left by earlier calls.
    void Send(PointerAction action, glm::vec2 canvasPoint, PointerButton button = PointerButton::Primary,
              bool touch = false, int pointer = 0) {
        PointerInput input;
        input.action = action;
        input.position = ScreenPoint(canvasPoint.x, canvasPoint.y);
        input.button = button;
        input.isTouch = touch;
        input.pointerId = pointer;
        m_Events.ProcessPointer(input);
    }

    // The log without hover events.
    std::vector<std::string> Presses() const {
        std::vector<std::string> presses;
        for (const std::string& line : m_Log) {
            // Matching on the text is enough because the object names in this fixture hold no dot,
            // so a hit can only come from the event part.
            if (line.find(".enter") == std::string::npos && line.find(".exit") == std::string::npos) {
                presses.push_back(line);
            }
        }
        return presses;
    }

    UiTestScene m_Scene;
    GameObject* m_Panel = nullptr;
    GameObject* m_A = nullptr;
    GameObject* m_B = nullptr;
    std::vector<std::string> m_Log;
    // Needs the world of m_Scene and so is declared after it; it is also destroyed first, while
    // that world still exists.
    UiEventSystem m_Events{m_Scene.GetWorld(), UiTestScene::Screen};
};

const glm::vec2 OnA{150, 150};
const glm::vec2 OnA1{115, 115};
const glm::vec2 OnB{350, 150};
// Lies outside A and B. The tests expect no press and no hover here, so Panel does not count as
// hit by itself; it is only reached through its children.
const glm::vec2 OnNothing{600, 1000};

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameObject) {
    struct Case {
        const char* what;
        glm::vec2 down;
        glm::vec2 up;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"down and up on A", OnA, OnA, {"A.down", "A.up", "A.click"}},
        // The up goes to whoever took the down, even when the pointer has moved away.
        {"down on A, up on B", OnA, OnB, {"A.down", "A.up"}},
        {"down on bare canvas, up on A", OnNothing, OnA, {}},
        // A1 has no handlers: A, the nearest handler above it, takes the press either way.
        {"down on A's child, up on A", OnA1, OnA, {"A.down", "A.up", "A.click"}},
    };
    for (const Case& c : cases) {
        // Only the log starts afresh; scene and event system carry over between cases. Each case
        // sends its own up, so none ends with the button held.
        m_Log.clear();
        Send(PointerAction::Down, c.down);
        Send(PointerAction::Up, c.up);
        // Hover lines are left out because they would depend on where the previous case left the
        // pointer.
        EXPECT_EQ(Presses(), c.expected) << c.what;
    }
}

TEST_F(PointerTest, SecondaryButtonEventsCarryTheButton) {
    int clicks = 0;
    // The button shares its object with the probe, so both are offered the same events: the probe
    // logs the secondary click while the listener must stay silent.
    auto* button = m_B->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([&clicks] { ++clicks; });

    Send(PointerAction::Down, OnB, PointerButton::Secondary);
    Send(PointerAction::Up, OnB, PointerButton::Secondary);
    EXPECT_EQ(Presses(),
              (std::vector<std::string>{"B.down secondary", "B.up secondary", "B.click secondary"}));
    EXPECT_EQ(clicks, 0) << "a button ignores all but the primary button";

    // The same press with the primary button shows that the listener is connected, so the zero
    // above really comes from the choice of button.
    Send(PointerAction::Down, OnB);
    Send(PointerAction::Up, OnB);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonFiresOnlyWhileInteractable) {
    struct Case {
        const char* what;
        bool buttonInteractable;
        bool groupInteractable;  // a canvas group on the panel above
        int expectedClicks;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"own flag off", false, true, 0},
        {"a group above says no", true, false, 0},
    };
    // Sits on the parent of A, so its flag has to reach the button through the hierarchy.
    auto* group = m_Panel->AddComponent<engine::ui::CanvasGroup>();
    auto* button = m_A->AddComponent<engine::ui::Button>();
    int clicks = 0;
    // Added once, before the loop. Added inside it, listeners would pile up and the second case
    // would count each click twice.
    button->OnClick().AddListener([&clicks] { ++clicks; });
    for (const Case& c : cases) {
        clicks = 0;
        // Both flags are written in every case because the components live through the whole loop.
        // Otherwise the button switched off in the second case would stay off in the third and
        // hide whether the group alone stops the click.
        button->SetInteractable(c.buttonInteractable);
        group->SetInteractable(c.groupInteractable);
        Send(PointerAction::Down, OnA);
        Send(PointerAction::Up, OnA);
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
    }
}

TEST_F(PointerTest, TouchEntersOnDownAndExitsOnUp) {
    // No Move is sent first, so the enter events have to come from the down itself.
    Send(PointerAction::Down, OnA, PointerButton::Primary, true);
    Send(PointerAction::Up, OnA, PointerButton::Primary, true);
    // Enter goes to the hit object and each ancestor, deepest first; exit likewise after the click.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A.enter", "Panel.enter", "A.down", "A.up", "A.click",
                                               "A.exit", "Panel.exit"}));
    // The last position was over A, yet once the touch is lifted pointer 0 must hover nothing.
    EXPECT_EQ(m_Events.GetHovered(0), nullptr);
}

TEST_F(PointerTest, HoverMovesLeaveSharedAncestorsAlone) {
    // Going from A to A1 logs nothing, as A is still an ancestor of the hit object. Going on to B
    // exits A and enters B but leaves Panel, which they share, untouched; Panel exits only when
    // the pointer leaves both.
    Send(PointerAction::Move, OnA);
    Send(PointerAction::Move, OnA1);
    Send(PointerAction::Move, OnB);
    Send(PointerAction::Move, OnNothing);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"A.enter", "Panel.enter", "A.exit", "B.enter", "B.exit",
                                               "Panel.exit"}));
}

TEST_F(PointerTest, EachPointerKeepsItsOwnPress) {
    Send(PointerAction::Down, OnA, PointerButton::Primary, true, 1);
    Send(PointerAction::Down, OnB, PointerButton::Primary, true, 2);
    EXPECT_EQ(m_Events.GetPressed(1, PointerButton::Primary), m_A);
    EXPECT_EQ(m_Events.GetPressed(2, PointerButton::Primary), m_B);
    // Pointer 2 pressed B and is released over A, so B gets the up and nobody a click. Pointer 1
    // still holds its press on A and completes it. With one press kept per button, the second down
    // would have replaced the first.
    Send(PointerAction::Up, OnA, PointerButton::Primary, true, 2);
    Send(PointerAction::Up, OnA, PointerButton::Primary, true, 1);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A.down", "B.down", "B.up", "A.up", "A.click"}));
}

TEST_F(PointerTest, ObjectsDestroyedBetweenEventsAreDropped) {
    Send(PointerAction::Move, OnA);
    Send(PointerAction::Down, OnA);
    // Takes A and B along with Panel while A is both hovered and pressed. From here on m_Panel,
    // m_A and m_B must not be used.
    m_Scene.GetWorld().DestroyImmediate(m_Panel);
    m_Log.clear();
    // The up looks for the remembered press and the move for the remembered hover; with A alive,
    // both would have been logged.
    Send(PointerAction::Up, OnA);
    Send(PointerAction::Move, OnNothing);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_Events.GetHovered(0), nullptr);
}

}  // namespace
