/*
 * Boots the whole game headless and checks the shared behaviour of its UI forms: bound texts,
 * single instances, fades, draw depth, layout bindings, localisation and button presses. The tests
 * first run the game to a settled level, then open forms by id and move time on in fixed 1/60 s
 * frames, so delays are asserted as frame counts. The running game is reached through the static
 * entry points of GameEntry and UIExtension, with the fixture's game behind them. Derived fixtures
 * either shadow one layout asset with a broken copy or build a form by hand in the running world.
 */
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/FrameworkRoot.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/UIComponent.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "ui/CommonButton.h"
#include "ui/UGuiForm.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UIExtension.h"
#include "ui/UIFormTypes.h"
#include "ui/form/ConstantForm.h"
#include "ui/form/SceneChangeForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using tervane::GameEntry;
using tervane::UIExtension;
using tervane::UIFormId;
using tervane::test::HeadlessGame;

// A form whose protected callbacks the tests drive by hand.
class BareForm : public tervane::UGuiForm {
public:
    using UGuiForm::OnDepthChanged;
    using UGuiForm::OnInit;
};

/// The whole game, headless, run up to the level with the menu and the top bar open.
class FormsInGame : public ::testing::Test {
protected:
    // The default settings are what the top bar test reads back: level 9 and 12 coins. Extra roots
    // are searched before the game's own, so a file in them wins.
    explicit FormsInGame(std::string settings = R"({"Setting.GameLevel": 9, "Setting.GameCoin": 12})",
                         std::vector<std::filesystem::path> extraRoots = {})
        : m_Game(Options(std::move(settings), std::move(extraRoots))) {
        // Both calls come before the fixture steps its first frame, so the component types and the
        // group helper factory are in place when the steps begin to load forms.
        tervane::RegisterUIComponentTypes(m_Game.Game().Framework().Components());
        GameEntry::UI()->SetUIGroupHelperFactory(tervane::UGuiGroupHelper::Factory());
    }

    // Static because it runs in the initialiser of m_Game, when the fixture has no game yet. An
    // empty settings string leaves settings.json unwritten, which makes a first start.
    static HeadlessGame::Options Options(std::string settings,
                                         std::vector<std::filesystem::path> extraRoots) {
        HeadlessGame::Options options;
        options.initialSettings = std::move(settings);
        options.extraAssetRoots = std::move(extraRoots);
        return options;
    }

    // Steps for at most 900 frames, 15 s of game time, and returns on the first frame that meets
    // the whole condition. It returns void because FAIL can only be used in a void function.
    void RunUntilTheLevel() {
        for (int i = 0; i < 900; ++i) {
            // Being in the main procedure is not enough, as the forms arrive in frames of their
            // own. The scene cover must also be gone, since two tests below open SceneChangeForm
            // themselves and measure it.
            if (dynamic_cast<tervane::ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) &&
                UIExtension::HasUIForm(UIFormId::ConstantForm) &&
                UIExtension::HasUIForm(UIFormId::MenuMainForm) &&
                !UIExtension::HasUIForm(UIFormId::SceneChangeForm)) {
                return;
            }
            m_Game.Step();
        }
        FAIL() << "the level with its menu and top bar was not reached";
    }

    // Opens a form and steps until it is up, for at most ten frames, because a form may need some
    // frames to load. Returns null when it never appears, which the broken layout test relies on.
    // It stops on the frame the form is found, so a caller sees the fade near its start.
    template <class TForm = tervane::UGuiForm>
    TForm* OpenAndWait(UIFormId id) {
        UIExtension::OpenUIForm(id);
        for (int i = 0; i < 10 && !UIExtension::HasUIForm(id); ++i) {
            m_Game.Step();
        }
        return UIExtension::GetUIForm<TForm>(id);
    }

    // Adding 0.5 before the cut to int rounds to the nearest frame: 0.15 s gives 9 frames, even if
    // the float product falls just below 9.
    void StepSeconds(float seconds) { m_Game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    HeadlessGame m_Game;
};

// The next level is the stored level plus one, 9 and 10, and the road share is 0 while no enemy
// has fallen.
TEST_F(FormsInGame, TheTopBarShowsCoinsLevelsAndTheShareOfFallenEnemies) {
    RunUntilTheLevel();
    auto* bar = UIExtension::GetUIForm<tervane::ConstantForm>(UIFormId::ConstantForm);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->CoinText(), "12");
    EXPECT_EQ(bar->LevelText(), "9");
    EXPECT_EQ(bar->NextLevelText(), "10");
    EXPECT_FLOAT_EQ(bar->RoadPercentage(), 0.0f);

    // What the enemy tally hands the bar after three of four enemies fell.
    bar->SetRoadPercentage(3.0f / 4.0f);
    // Reads the slider found in the layout and not the bar's own RoadPercentage, so the test shows
    // that the value reached the widget. The slider expresses its value as the right anchor of the
    // fill, 3 / 4 = 0.75.
    auto* slider = bar->GetTransform()
                       ->Find(tervane::ConstantForm::SliderPath)
                       ->GetGameObject()
                       ->GetComponent<engine::ui::Slider>();
    ASSERT_NE(slider->GetFillRect(), nullptr);
    EXPECT_FLOAT_EQ(slider->GetFillRect()->GetAnchorMax().x, 0.75f) << "the fill covers three quarters";
}

// RunUntilTheLevel has already waited for the top bar, so this open is the second one.
TEST_F(FormsInGame, ASecondOpenOfASingleInstanceFormGivesNoIdAndNoSecondForm) {
    RunUntilTheLevel();
    EXPECT_FALSE(UIExtension::OpenUIForm(UIFormId::ConstantForm).has_value());
    // A duplicate that was queued in spite of the missing id would need a few frames to appear, so
    // the count is taken after three.
    m_Game.Step(3);
    EXPECT_EQ(
        GameEntry::UI()->GetUIForms(UIExtension::GetUIForm(UIFormId::ConstantForm)->UIFormAssetName()).size(),
        1u);
}

// The first Close starts a fade, and Close(true) must cut it short and end it. The test then looks
// for a leftover of that fade in the reopened form.
TEST_F(FormsInGame, AnImmediateCloseAfterAFadingOneClosesOnceAndLeavesTheNextOpenAlone) {
    RunUntilTheLevel();
    tervane::UGuiForm* tutorial = OpenAndWait(UIFormId::TutorialsForm);
    ASSERT_NE(tutorial, nullptr);
    tutorial->Close();
    tutorial->Close(true);
    // No frame is stepped in between, so the immediate close must take effect within the call.
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::TutorialsForm));
    // The pooled instance opens again; a fade sequence that survived would close it 0.3 s later.
    ASSERT_NE(OpenAndWait(UIFormId::TutorialsForm), nullptr);
    // One second is well past the 0.3 s at which a leftover fade would have closed the form.
    StepSeconds(1.0f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::TutorialsForm));
}

// The frames bracket the fades: 30 frames after opening the form is opaque, 9 frames after Close
// it is still there but dimmer, and 24 frames after Close (0.15 s + 0.25 s) it is gone.
TEST_F(FormsInGame, AFormFadesInOnOpenAndOutBeforeItCloses) {
    RunUntilTheLevel();
    tervane::UGuiForm* tutorial = OpenAndWait(UIFormId::TutorialsForm);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_LT(tutorial->CachedCanvasGroup()->GetAlpha(), 0.5f) << "just opened";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(tutorial->CachedCanvasGroup()->GetAlpha(), 1.0f);
    tutorial->Close();
    StepSeconds(0.15f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::TutorialsForm)) << "still fading";
    EXPECT_LT(tutorial->CachedCanvasGroup()->GetAlpha(), 1.0f);
    StepSeconds(0.25f);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::TutorialsForm));
}

// Brackets the 1.5 s delay, which is 90 frames: the cover is still up after 84 frames and gone
// after 84 + 12 = 96.
TEST_F(FormsInGame, TheSceneChangeCoverGoesOneAndAHalfSecondsAfterCloseEffect) {
    RunUntilTheLevel();
    auto* cover = OpenAndWait<tervane::SceneChangeForm>(UIFormId::SceneChangeForm);
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->Background(), nullptr) << "the layout's Bg";
    cover->CloseEffect();
    StepSeconds(1.4f);
    EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::SceneChangeForm)) << "not before 1.5 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::SceneChangeForm));
}

// Depth is the group's depth times 1000, plus the place in the group times 10, plus the form's own
// canvas order. Places count from 1 here, so the second form in Default gets 0 + 20 and the first
// in Cover gets 2000 + 10.
TEST_F(FormsInGame, GroupsSortTheirFormsInBandsOfAThousand) {
    RunUntilTheLevel();
    // Default 0, Effect 1, Cover 2; the menu and then the top bar open first in Default.
    auto* menu = UIExtension::GetUIForm(UIFormId::MenuMainForm);
    auto* bar = UIExtension::GetUIForm(UIFormId::ConstantForm);
    EXPECT_EQ(menu->Depth(), 10);
    EXPECT_EQ(bar->Depth(), 20);
    auto* cover = OpenAndWait(UIFormId::SceneChangeForm);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Depth(), 2010);
    EXPECT_EQ(
        GameEntry::UI()->GetUIGroup("Cover")->Root()->GetComponent<tervane::UGuiGroupHelper>()->GetDepth(),
        2);
}

// A layout binding to an operation its form lacks refuses the form, naming the asset and the element.
class BrokenLayout : public FormsInGame {
protected:
    // Root() is evaluated before the base fixture builds the game, so the broken layout is on disk
    // before any asset is looked up. It must stay static for that, as no fixture object exists
    // yet.
    BrokenLayout() : FormsInGame("", {Root()}) {}

    static std::filesystem::path Root() {
        const auto root = std::filesystem::temp_directory_path() / "tervane-broken-layout";
        const auto folder = root / "GameMain/Resources_Release/UI/UIForms";
        std::filesystem::create_directories(folder);
        // The path below the root mirrors the game's asset tree, which is what lets this file
        // shadow the real TutorialsForm layout. The stream is a temporary, so it is flushed and
        // closed at the end of this statement, and an earlier copy is overwritten.
        std::ofstream(folder / "TutorialsForm.prefab.json") << R"({
  "format": "tervane-layout", "version": 1,
  "root": {"name": "TutorialsForm", "components": ["TutorialsForm"], "children": [
    {"name": "Hint", "children": [
      {"name": "Ok", "image": {}, "components": ["CommonButton"], "bindings": {"onClick": "OnNothing"}}]}]}
})";
        return root;
    }
};

// The capture starts after the level is reached and before the form is opened, so the load error
// falls inside it.
TEST_F(BrokenLayout, ABindingToAnUnknownOperationIsALoadError) {
    RunUntilTheLevel();
    tervane::test::LogCapture log;
    EXPECT_EQ(OpenAndWait(UIFormId::TutorialsForm), nullptr);
    bool named = false;
    for (const std::string& line : log.Lines()) {
        // The element path leaves out the root's name: the button Ok under Hint is reported as
        // 'Hint/Ok'.
        named = named || (line.find("TutorialsForm.prefab.json: element 'Hint/Ok': onClick: no operation "
                                    "'OnNothing'") != std::string::npos);
    }
    EXPECT_TRUE(named);
}

/// One form built by hand in the running game's world, for the cases the game never reaches.
class BareFormTest : public FormsInGame {
protected:
    // Builds a root canvas of order 3 and an inactive nested canvas of order 5, so the nested one
    // sits 2 above the form. Two texts hang below the nested object, one with a localisation key
    // and one empty. OnInit is left to the test, which calls it once the whole tree stands.
    BareForm* Build() {
        auto& world = m_Game.Game().Engine().GetWorld();
        engine::GameObject* root = world.CreateGameObject("Bare");
        root->AddComponent<engine::ui::RectTransform>();
        root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(3);
        engine::GameObject* nested = world.CreateGameObject("Nested", root->GetTransform());
        nested->AddComponent<engine::ui::RectTransform>();
        auto* canvas = nested->AddComponent<engine::ui::Canvas>();
        // The nested canvas sorts by its own order instead of its parent's, so a depth change has
        // to be applied to it separately.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(5);
        nested->SetActive(false);  // inactive canvases move too
        m_NestedCanvas = canvas;
        for (const char* key : {"Menu.Start", ""}) {
            engine::GameObject* text =
                world.CreateGameObject(*key ? "Keyed" : "Empty", nested->GetTransform());
            text->AddComponent<engine::ui::RectTransform>();
            text->AddComponent<engine::ui::Text>()->SetText(key);
        }
        return root->AddComponent<BareForm>();
    }

    // Points into the object tree owned by the world, and stays null until Build has run.
    engine::ui::Canvas* m_NestedCanvas = nullptr;
};

// With group depth 2 and place 4 the form gets 3 + 2000 + 40 = 2043, and the nested canvas keeps
// its offset of 2 at 2045. Moving to group 1, place 1 gives 3 + 1000 + 10 = 1013 and 1015, so a
// new depth replaces the former one and does not add to it.
TEST_F(BareFormTest, DepthAddsGroupAndPlaceToEveryCanvasKeepingNestedOffsets) {
    RunUntilTheLevel();
    BareForm* form = Build();
    form->OnInit({});
    EXPECT_EQ(form->OriginalDepth(), 3);
    form->OnDepthChanged(2, 4);
    EXPECT_EQ(form->Depth(), 2043);
    EXPECT_EQ(m_NestedCanvas->GetSortingOrder(), 2045);
    form->OnDepthChanged(2, 4);
    EXPECT_EQ(form->Depth(), 2043) << "the same depth again moves nothing";
    form->OnDepthChanged(1, 1);
    EXPECT_EQ(form->Depth(), 1013);
    EXPECT_EQ(m_NestedCanvas->GetSortingOrder(), 1015);
}

// The expected string is the en_US one, the locale HeadlessGame prefers by default. The texts sit
// under an inactive object, so localisation must reach inactive children too.
TEST_F(BareFormTest, InitLocalisesLayoutTextsAndLeavesEmptyOnesAlone) {
    RunUntilTheLevel();
    BareForm* form = Build();
    form->OnInit({});
    auto* nested = form->GetTransform()->Find("Nested");
    EXPECT_EQ(nested->Find("Keyed")->GetGameObject()->GetComponent<engine::ui::Text>()->GetText(),
              "TAP TO RIDE");
    EXPECT_EQ(nested->Find("Empty")->GetGameObject()->GetComponent<engine::ui::Text>()->GetText(), "");
}

TEST_F(BareFormTest, CommonButtonAnswersOnlyThePrimaryButtonAndFiresOnPress) {
    RunUntilTheLevel();
    struct Case {
        engine::ui::PointerButton button;
        int clicks;
        float alphaAfterDown;
    };
    // button | clicks after a press | alpha after the press
    const Case cases[] = {
        {engine::ui::PointerButton::Secondary, 0, 1.0f},  // the right mouse button changes nothing
        {engine::ui::PointerButton::Middle, 0, 1.0f},     // nor the middle one
        {engine::ui::PointerButton::Primary, 1, 0.6f},    // a left press fires at once and dims
    };
    // A new button is made for each case, so neither the click count nor the dimmed alpha carries
    // over.
    for (const Case& c : cases) {
        auto& world = m_Game.Game().Engine().GetWorld();
        engine::GameObject* object = world.CreateGameObject("Button");
        auto* button = object->AddComponent<tervane::CommonButton>();
        int clicks = 0;
        button->OnClick().AddListener([&clicks] { ++clicks; });
        engine::ui::PointerEventData data;
        data.button = c.button;
        button->OnPointerDown(data);
        // Checked before the release, which shows that the click fires on the press itself.
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FLOAT_EQ(button->CachedCanvasGroup()->GetAlpha(), c.alphaAfterDown);
        button->OnPointerUp(data);
        // Read without stepping a frame, so this is the alpha the release sets within the call:
        // 0.7 after a left press, and an untouched 1.0 for the other buttons.
        EXPECT_FLOAT_EQ(button->CachedCanvasGroup()->GetAlpha(), c.clicks ? 0.7f : 1.0f);
        // The listener holds a reference to this iteration's clicks, so the button must be gone
        // before that variable goes out of scope.
        world.DestroyImmediate(object);
    }
}

}  // namespace
