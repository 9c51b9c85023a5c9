/*
 * Pins down the exact callback order a group's stack of forms produces when forms open, close,
 * cover, pause or refocus and when the group's depth changes. A test opens forms through the rig,
 * whose frame runs the loader, the manager and the deferred destroys, and compares the shared log
 * with the expected one. Drain empties that log, so calling it after the setup leaves just the
 * callbacks of the step under test. Forms are served from the top down, while depths count from 1
 * at the bottom.
 */
#include "engine/scene/World.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/framework/ui/UIFormTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using tervane::test::RecordingForm;

class UIGroupStackTest : public tervane::test::UIFormTestRig {};

// One frame is enough because the rig updates the loader before the manager: the text arrives, the
// form is built, opened, refreshed and then updated.
TEST_F(UIGroupStackTest, FreshFormOpensAndResumesInTheFrameItsLoadArrives) {
    // Has no content; its address alone shows that the same user data reaches both the form and
    // the success report.
    struct Marker : engine::Object {};
    const auto marker = std::make_shared<Marker>();
    const int serialId = Open("A", false, "Default", framework::UserData::Shared(marker));
    EXPECT_TRUE(m_Manager->IsLoadingUIForm(serialId));
    EXPECT_FALSE(m_Manager->HasUIForm(serialId));

    Frame();
    // Resume right after open is what forms that start their effects in OnResume rely on.
    EXPECT_EQ(Drain(), (Log{"A.Init", "A.Open", "A.Resume", "A.Depth 0 1", "A.Update"}));
    RecordingForm* form = Form(serialId);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(m_Manager->IsLoadingUIForm(serialId));
    EXPECT_EQ(form->OpenUserData().Get(), marker.get());
    EXPECT_EQ(form->UIGroup(), m_Manager->GetUIGroup("Default"));
    EXPECT_EQ(form->GetTransform()->GetParent(), m_Manager->GetUIGroup("Default")->Root()->GetTransform());

    ASSERT_EQ(m_Successes.size(), 1u);
    EXPECT_EQ(m_Successes[0].SerialId, serialId);
    EXPECT_EQ(m_Successes[0].Logic, form);
    EXPECT_EQ(m_Successes[0].UIFormAssetName, Asset("A"));
    EXPECT_EQ(m_Successes[0].UserData.Get(), marker.get());
    EXPECT_TRUE(m_Failures.empty());
}

TEST_F(UIGroupStackTest, FormAboveCoversOrPausesTheOneBelowUntilItCloses) {
    // The cases use different labels because an instance reused from an earlier case would open
    // without logging Init.
    struct Case {
        const char* lower;
        const char* upper;
        bool upperPausesCovered;
        Log onOpen;
        Log onClose;
    };
    // columns: lower form, upper form, whether the upper one pauses covered forms, log when the upper one
    // opens, log when it then closes
    const Case cases[] = {
        // a pausing form pauses the one below, which is then no longer updated, and resumes it on close
        {"A",
         "B",
         true,
         {"B.Init", "B.Open", "B.Resume", "A.Cover", "A.Pause", "B.Depth 0 2", "B.Update"},
         {"B.Close", "A.Resume", "A.Reveal"}},
        // a plain form only covers the one below, which keeps updating
        {"C",
         "D",
         false,
         {"D.Init", "D.Open", "D.Resume", "C.Cover", "D.Depth 0 2", "D.Update", "C.Update"},
         {"D.Close", "C.Reveal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper);
        RecordingForm* lower = OpenNow(c.lower);
        ASSERT_NE(lower, nullptr);
        Drain();
        RecordingForm* upper = OpenNow(c.upper, c.upperPausesCovered);
        ASSERT_NE(upper, nullptr);
        EXPECT_EQ(Drain(), c.onOpen);
        EXPECT_EQ(m_Manager->GetUIGroup("Default")->CurrentUIForm(), upper);

        // Closing refreshes the group at once, so the log is complete without running a frame.
        m_Manager->CloseUIForm(upper);
        EXPECT_EQ(Drain(), c.onClose);
        EXPECT_FALSE(lower->Paused());
        EXPECT_FALSE(lower->Covered());
        m_Manager->CloseUIForm(lower);
        // This frame recycles both closed forms. The Drain after it throws their lines away, so
        // the next case starts from an empty log and an empty group.
        Frame();
        Drain();
    }
}

TEST_F(UIGroupStackTest, ClosingAPausingFormInTheMiddleResumesWhatItPausedAndRenumbersWhatLayAbove) {
    RecordingForm* bottom = OpenNow("A");
    RecordingForm* middle = OpenNow("B", true);
    RecordingForm* top = OpenNow("C");
    ASSERT_TRUE(bottom && middle && top);
    // B does not lie directly under the top, yet its pause flag still holds A paused. C was opened
    // without the flag, so B is covered but not paused.
    EXPECT_TRUE(bottom->Paused());
    EXPECT_FALSE(middle->Paused());
    Drain();

    // C moves from depth 3 to 2 while A stays at 1, so C alone logs a depth change.
    m_Manager->CloseUIForm(middle);
    // Still under the top form: resumed, not revealed.
    EXPECT_EQ(Drain(), (Log{"B.Close", "A.Resume", "C.Depth 0 2"}));
    EXPECT_TRUE(bottom->Covered());
    EXPECT_EQ(top->DepthInUIGroup(), 2);
    EXPECT_EQ(bottom->DepthInUIGroup(), 1);
}

TEST_F(UIGroupStackTest, GroupDepthReachesTheHelperAndEveryForm) {
    std::vector<std::pair<std::string, int>> helperDepths;
    m_Manager->SetUIGroupHelperFactory([&helperDepths](framework::UIGroup& group) {
        return [&helperDepths, name = group.Name()](int depth) { helperDepths.emplace_back(name, depth); };
    });
    ASSERT_TRUE(m_Manager->AddUIGroup("Top", 5));
    // Groups added before the factory get their helper too.
    EXPECT_EQ(helperDepths, (std::vector<std::pair<std::string, int>>{{"Default", 0}, {"Top", 5}}));

    OpenNow("A", false, "Top");
    OpenNow("B", false, "Top");
    Drain();
    helperDepths.clear();

    // The forms keep their places 2 and 1. The change of group depth from 5 to 7 is enough to
    // notify them, at once and from the top down.
    m_Manager->GetUIGroup("Top")->SetDepth(7);
    EXPECT_EQ(helperDepths, (std::vector<std::pair<std::string, int>>{{"Top", 7}}));
    EXPECT_EQ(Drain(), (Log{"B.Depth 7 2", "A.Depth 7 1"}));
}

TEST_F(UIGroupStackTest, RefocusBringsAFormToTheTopBeforeTellingIt) {
    RecordingForm* lower = OpenNow("A");
    RecordingForm* upper = OpenNow("B");
    Drain();

    // A rises from depth 1 to 2 and B sinks from 2 to 1. Refocus comes last, so a form reading its
    // depth or covered state in OnRefocus sees the new values.
    EXPECT_TRUE(m_Manager->RefocusUIForm(lower));
    EXPECT_EQ(Drain(), (Log{"A.Reveal", "B.Cover", "A.Depth 0 2", "B.Depth 0 1", "A.Refocus"}));
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->CurrentUIForm(), lower);

    tervane::test::LogCapture capture;
    m_Manager->CloseUIForm(upper);
    EXPECT_FALSE(m_Manager->RefocusUIForm(upper));
    EXPECT_TRUE(capture.Contains("not open"));
}

TEST_F(UIGroupStackTest, PausedGroupPausesAndCoversEveryFormAndStopsTheirUpdates) {
    OpenNow("A");
    OpenNow("B");
    Drain();
    framework::UIGroup* group = m_Manager->GetUIGroup("Default");

    // A was already covered by B, so it is only paused, whereas B gets both callbacks. Unpausing
    // mirrors this: A resumes but stays covered.
    group->SetPause(true);
    EXPECT_EQ(Drain(), (Log{"B.Cover", "B.Pause", "A.Pause"}));
    Frame();
    EXPECT_TRUE(Drain().empty());

    group->SetPause(false);
    EXPECT_EQ(Drain(), (Log{"B.Resume", "B.Reveal", "A.Resume"}));
}

TEST_F(UIGroupStackTest, CloseFromACallbackOfTheRefreshRestartsTheWalk) {
    OpenNow("A");
    Drain();
    // A leaves the stack while the refresh caused by B's opening is still under way. With A gone B
    // gets depth 1 instead of 2.
    m_Scripts["A"].onCover = [this](RecordingForm& form) { m_Manager->CloseUIForm(&form); };

    RecordingForm* upper = OpenNow("B");
    // B's depth is worked out after A has left, not from the stack as it was when the walk began.
    EXPECT_EQ(Drain(),
              (Log{"B.Init", "B.Open", "B.Resume", "A.Cover", "A.Close", "B.Depth 0 1", "B.Update"}));
    EXPECT_EQ(upper->DepthInUIGroup(), 1);
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->UIFormCount(), 1);
}

TEST_F(UIGroupStackTest, FormDestroyedBehindTheManagersBackIsDroppedOnTheNextUpdate) {
    OpenNow("A");
    RecordingForm* upper = OpenNow("B");
    Drain();
    tervane::test::LogCapture capture;

    // The object dies without a close, so no B.Close is logged, and the upper pointer must not be
    // used from here on. The manager notices in its next update and refreshes the group, which
    // reveals A.
    m_World.DestroyImmediate(upper->GetGameObject());
    Frame();
    EXPECT_TRUE(capture.Contains("destroyed while open"));
    EXPECT_EQ(Drain(), (Log{"A.Reveal", "A.Update"}));
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->UIFormCount(), 1);
}

}  // namespace
