/*
 * Checks the two stages of a UI layout: parsing JSON text into a UiLayoutDocument, and
 * instantiating that document as live objects below a UI root. The error tests feed in small
 * faulty texts, mostly built by Wrap so that line numbers are predictable, and look at the
 * returned errors and the log. The SampleFormTest fixture parses one form from disk before each
 * test; the tests then build it in a scene and inspect its components, bindings, wake order and
 * drawing order.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecordingUiPainter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayoutDocument.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ui::UiLayoutBinding;
using engine::ui::UiLayoutDocument;
using tervane::test::UiTestScene;

// A valid document around an element body; the body starts on line 2.
std::string Wrap(const std::string& root) {
    // This header must stay on a single line. The line numbers expected by the cases count from
    // it, so one more line break here would shift them all.
    std::string text = R"({"format": "tervane-layout", "version": 1,)";
    text.append("\n\"root\": ").append(root).append("\n}");
    return text;
}

// Turns an error list into text for failure messages, one error per line; an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined.append(line).append("\n");
    }
    return joined;
}

TEST(UiLayoutDocumentTest, ErrorsNameTheAssetLineAndField) {
    struct Case {
        std::string text;
        const char* expected;  // the one error, or a part of it
    };
    const Case cases[] = {
        // The document itself.
        {"{\n  \"format\": \"tervane-layout\",\n  \"version\": 1,\n  \"root\": {\"name\": \"F\",}\n}",
         "Form.json:4: not valid JSON"},
        {"[1]", "Form.json:1: expected an object"},
        {R"({"format": "other", "version": 1, "root": {"name": "F"}})",
         "Form.json:1: format: expected \"tervane-layout\""},
        {R"({"format": "tervane-layout", "version": 2, "root": {"name": "F"}})",
         "Form.json:1: version: version 2 is not supported (only 1)"},
        {R"({"format": "tervane-layout", "version": 1})", "Form.json:1: missing field 'root'"},
        {R"({"format": "tervane-layout", "version": 1, "root": {"name": "F"}, "extra": 0})",
         "Form.json:1: extra: unknown field"},
        // Elements.
        {Wrap(R"({"name": "F", "colour": "#FFFFFF"})"), "Form.json:2: root.colour: unknown field"},
        {Wrap("{\"name\": \"F\",\n \"name\": \"G\"}"), "Form.json:3: root.name: field written twice"},
        {Wrap("{\"name\": \"F\", \"children\": [\n  {\"name\": \"A\"},\n  {\"active\": false}\n]}"),
         "Form.json:4: root.children[1]: missing field 'name'"},
        {Wrap(R"({"name": "F/G"})"), "root.name: must be non-empty and hold no '/'"},
        {Wrap(R"({"name": "F", "active": "yes"})"), "Form.json:2: root.active: expected true or false"},
        {Wrap(R"({"name": "F", "rect": {"anchorMin": [0, 1.2]}})"),
         "root.rect.anchorMin[1]: 1.2 is outside 0..1"},
        {Wrap(R"({"name": "F", "rect": {"anchorMin": [0.6, 0], "anchorMax": [0.4, 1]}})"),
         "root.rect.anchorMax: must not lie below or left of anchorMin"},
        {Wrap(R"({"name": "F", "rect": {"scale": [1, 1]}})"),
         "root.rect.scale: expected 3 numbers in brackets"},
        {Wrap(R"({"name": "F", "canvas": {"sortingOrder": 1.5}})"),
         "root.canvas.sortingOrder: expected a whole number"},
        {Wrap(R"({"name": "F", "canvasScaler": {}})"),
         "root.canvasScaler: needs a canvas on the same element"},
        {Wrap(R"({"name": "F", "rectMask": {"soft": true}})"), "root.rectMask.soft: unknown field"},
        {Wrap("{\"name\": \"F\",\n \"image\": {\n   \"fillAmount\": 1.5}}"),
         "Form.json:4: root.image.fillAmount: 1.5 is outside 0..1"},
        {Wrap(R"({"name": "F", "image": {"type": "tiled"}})"),
         "root.image.type: 'tiled' is not one of: simple, sliced, filled"},
        {Wrap(R"({"name": "F", "image": {"sprite": "NoSlash"}})"),
         "root.image.sprite: expected \"Atlas/Name\""},
        {Wrap(R"({"name": "F", "image": {"fillMethod": "horizontal", "fillOrigin": 3}})"),
         "root.image.fillOrigin: must be 0..1 for this fill method"},
        {Wrap(R"({"name": "F", "image": {"tint": 1}})"), "root.image.tint: unknown field"},
        {Wrap(R"({"name": "F", "image": {}, "text": {}})"),
         "root.text: an element carries either an image or a text, not both"},
        {Wrap(R"({"name": "F", "text": {"color": "white"}})"), "root.text.color: expected a colour"},
        {Wrap("{\"name\": \"F\", \"children\": [\n  {\"name\": \"A\", \"children\": [\n    {\"name\": "
              "\"B\",\n     "
              "\"text\": {\"fontSize\": 0}}]}]}"),
         "Form.json:5: root.children[0].children[0].text.fontSize: must be at least 1"},
        {Wrap(R"({"name": "F", "slider": {"fillRect": "Fill"}, "children": [{"name": "Other"}]})"),
         "root.slider.fillRect: no element 'Fill' below the slider"},
        {Wrap(R"({"name": "F", "bindings": {"onClick": 5}})"),
         "root.bindings.onClick: expected the name of a form operation"},
        {Wrap(R"({"name": "F", "components": ["CommonButton", "CommonButton"]})"),
         "root.components[1]: component listed twice"},
    };
    // Created ahead of the first Parse so that it is in place when the errors are logged.
    tervane::test::LogCapture log;
    for (const Case& c : cases) {
        const auto result = UiLayoutDocument::Parse(c.text, "Form.json");
        // One error is enough for the document to be withheld altogether.
        EXPECT_FALSE(result.document) << c.expected;
        // One mistake must give one error, with no others following from it. A fatal check is
        // needed because the lines below read errors[0], which an empty list does not have.
        ASSERT_EQ(result.errors.size(), 1u) << c.expected << "\ngot:\n" << Joined(result.errors);
        // Searching for a part lets a case leave out the file and line where only the field path
        // and message matter.
        EXPECT_NE(result.errors[0].find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot:      " << result.errors[0];
        EXPECT_TRUE(log.Contains(result.errors[0])) << "errors are logged too";
    }
}

TEST(UiLayoutDocumentTest, EveryErrorIsReportedNotJustTheFirst) {
    tervane::test::LogCapture log;
    const auto result = UiLayoutDocument::Parse(
        Wrap(
            R"({"name": "F", "active": 1, "children": [{"name": "A", "image": {"fillAmount": -1}}, {"name": ""}]})"),
        "Form.json");
    EXPECT_FALSE(result.document);
    // One error for each of three elements: active is a number, the fillAmount of A is -1 and so
    // outside 0..1, and the second child has an empty name. Parsing has to carry on past each of
    // them to reach 3.
    EXPECT_EQ(result.errors.size(), 3u) << Joined(result.errors);
}

// Notes, when it wakes, whether the rest of its element was already built.
class AwakeProbe final : public engine::Behaviour {
public:
    explicit AwakeProbe(std::vector<std::string>& notes) : m_Notes(notes) {}

protected:
    // Button and the child Label stand for the rest of the element. They must be looked up at this
    // moment: by the time the test could check, the element is finished in any case and the order
    // of building no longer shows.
    void Awake() override {
        const bool complete =
            GetGameObject()->GetComponent<engine::ui::Button>() && GetTransform()->Find("Label");
        m_Notes.push_back(complete ? "awake, complete" : "awake, incomplete");
    }

private:
    // The vector is local to the test body, while the probe lives on in the fixture's scene. Write
    // to it only while the form is being built, not from anything that can run at teardown.
    std::vector<std::string>& m_Notes;
};

class SampleFormTest : public ::testing::Test {
protected:
    SampleFormTest() {
        // The macro must expand to a string literal, since it is joined to the path by placing the
        // two side by side. If the file cannot be opened the text stays empty, and the problem
        // shows up as a failed parse below.
        std::ifstream file(TERVANE_TEST_FIXTURES "/ui/SampleForm.json");
        std::stringstream text;
        text << file.rdbuf();
        auto result = UiLayoutDocument::Parse(text.str(), "SampleForm.json");
        if (!result.document) {
            // GoogleTest's fatal assertions cannot be used in a constructor, so this records the
            // failure and returns with m_Document empty. The test body still runs, which is why
            // the tests assert m_Document first.
            ADD_FAILURE() << Joined(result.errors);
            return;
        }
        m_Document.emplace(std::move(*result.document));
    }

    // Takes a path below root, without root's own name, such as "Progress/Fill Area/Fill", and
    // gives null when nothing matches. The '/' can separate names because Parse rejects element
    // names that contain one.
    GameObject* Find(GameObject* root, const char* path) {
        engine::Transform* found = root->GetTransform()->Find(path);
        return found ? found->GetGameObject() : nullptr;
    }

    std::optional<UiLayoutDocument> m_Document;
    UiTestScene m_Scene;
    // Created through m_Scene, so it has to be declared after it.
    GameObject* m_UiRoot = m_Scene.Canvas("UIRoot", 0);
};

TEST_F(SampleFormTest, BuildsEveryPartOfTheLayout) {
    ASSERT_TRUE(m_Document);
    std::vector<std::string> notes;
    // The key is the component name as the layout writes it; StartButton in the sample form lists
    // CommonButton. The function receives the element's object and attaches the component itself.
    const engine::ui::UiComponentFactories factories = {
        {"CommonButton", [&notes](GameObject& object) { object.AddComponent<AwakeProbe>(notes); }}};
    const auto instance = m_Document->Instantiate(m_Scene.GetWorld(), m_UiRoot->GetTransform(), factories);
    GameObject* form = instance.root;
    // Fatal, because the checks below go through this pointer.
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(instance.errors.empty());
    EXPECT_EQ(form->GetTransform()->GetParent(), m_UiRoot->GetTransform());

    const auto* canvas = form->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The form sits below the canvas of UIRoot, so without the override its own order of 3 would
    // not decide where it is drawn.
    EXPECT_TRUE(canvas->GetOverrideSorting());
    EXPECT_EQ(canvas->GetSortingOrder(), 3);
    EXPECT_NE(form->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_NE(form->GetComponent<engine::ui::CanvasGroup>(), nullptr);

    GameObject* settings = Find(form, "Settings");
    ASSERT_NE(settings, nullptr);
    // Inactive in the layout, but still built in full: the lookup of Settings/Reveal below depends
    // on inactive elements being created and found.
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_NE(settings->GetComponent<engine::ui::RectMask>(), nullptr);
    const auto* reveal = Find(form, "Settings/Reveal")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(reveal->GetSprite(), (engine::ui::UiSprite{"Menu", "Round"}));
    EXPECT_EQ(reveal->GetType(), engine::ui::ImageType::Filled);
    // Origin 2 also shows that the fill method came through: a horizontal fill accepts only 0 and
    // 1.
    EXPECT_EQ(reveal->GetFillOrigin(), 2);
    EXPECT_EQ(reveal->GetFillAmount(), 0.0f);

    const auto* title = Find(form, "Title")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->GetText(), "Menu.Title");
    EXPECT_EQ(title->GetFontSize(), 48);
    EXPECT_EQ(title->GetAlignment(), engine::ui::TextAlignment::MiddleCenter);

    const auto* slider = Find(form, "Progress")->GetComponent<engine::ui::Slider>();
    const auto* fill = Find(form, "Progress/Fill Area/Fill")->GetComponent<engine::ui::RectTransform>();
    // The layout can only name the slider's fill, so building has to turn that name into a pointer
    // to the object made for this instance, here two levels below the slider.
    EXPECT_EQ(slider->GetFillRect(), fill);
    // Anchors are fractions of the parent's size, so 0.25 ties the right edge of the fill a
    // quarter of the way across Fill Area.
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.25f);

    // Paths leave out the form's own name. Comparing whole vectors fixes the order as well:
    // onClick comes before onHover.
    const std::vector<UiLayoutBinding> expected = {{"Buttons/StartButton", "onClick", "OnStartButtonClick"},
                                                   {"Buttons/StartButton", "onHover", "OnStartButtonHover"}};
    EXPECT_EQ(m_Document->GetBindings(), expected);
    ASSERT_EQ(instance.bindings.size(), 2u);
    // The document knows a binding only by its path; the instance pairs it with the object it has
    // just created, so a caller need not search again.
    EXPECT_EQ(instance.bindings[0].object, Find(form, "Buttons/StartButton"));
    EXPECT_EQ(instance.bindings[0].binding, expected[0]);

    // A single note means that the component woke once, and that Button and Label were there by
    // then. Game components can therefore look up their neighbours and children in Awake.
    EXPECT_EQ(notes, (std::vector<std::string>{"awake, complete"}));

    engine::ui::RecordingUiPainter painter;
    // Reveal has an image but is missing from the list below, since its parent Settings is
    // inactive. The rest follows depth-first order, with Label straight after StartButton, its
    // parent.
    engine::ui::UiRenderer::Draw(m_Scene.GetWorld(), painter, UiTestScene::Screen);
    EXPECT_EQ(painter.DrawnObjects(),
              (std::vector<std::string>{"Background", "Title", "StartButton", "Label", "Fill", "Dialog"}));
}

TEST_F(SampleFormTest, UnknownGameComponentsAreReportedAndSkipped) {
    ASSERT_TRUE(m_Document);
    tervane::test::LogCapture log;
    // No factories are passed, so nothing matches the CommonButton that StartButton lists.
    const auto instance = m_Document->Instantiate(m_Scene.GetWorld(), m_UiRoot->GetTransform());
    ASSERT_EQ(instance.errors.size(), 1u);
    // This error arises while building, not while parsing, so it names the element by its path and
    // gives no line number.
    EXPECT_EQ(instance.errors[0],
              "SampleForm.json: element 'Buttons/StartButton': no component type 'CommonButton' is known to "
              "the game");
    EXPECT_TRUE(log.Contains("CommonButton"));
    // Only the game component is left out; the built-in Button on the same element must still be
    // there.
    EXPECT_NE(Find(instance.root, "Buttons/StartButton")->GetComponent<engine::ui::Button>(), nullptr);
}

}  // namespace
