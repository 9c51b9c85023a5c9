/*
 * Follows forms from the open request to the release of their instance: loading, cancelling,
 * failing, reuse, shutdown and pooling. An open only yields a serial id, and its outcome arrives
 * in a later frame through the success or failure handler. A close takes effect at once, but the
 * instance is recycled in the next update, after which it can serve another open of the same
 * asset. Tests read the outcome from the rig's log, its success and failure lists and its count of
 * created instances. The second fixture shrinks the pool so that capacity and expiry show within a
 * few frames.
 */
#include "engine/scene/World.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIManagerSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/framework/ui/UIFormTestRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using tervane::test::RecordingForm;

class UIManagerLifecycleTest : public tervane::test::UIFormTestRig {};

// Two opens of the same asset are separate requests told apart by serial id, so cancelling one
// must not drop the load the other waits for.
TEST_F(UIManagerLifecycleTest, FormClosedWhileLoadingNeverOpensButItsTwinDoes) {
    const int cancelled = Open("A");
    const int kept = Open("A");
    EXPECT_TRUE(m_Manager->CloseUIForm(cancelled));
    EXPECT_FALSE(m_Manager->IsLoadingUIForm(cancelled));
    EXPECT_TRUE(m_Manager->IsLoadingUIForm(kept));

    Frame();
    EXPECT_EQ(m_Manager->GetUIForms(Asset("A")).size(), 1u);
    EXPECT_FALSE(m_Manager->HasUIForm(cancelled));
    EXPECT_TRUE(m_Manager->HasUIForm(kept));
    ASSERT_EQ(m_Successes.size(), 1u);
    EXPECT_EQ(m_Successes[0].SerialId, kept);
    EXPECT_TRUE(m_Failures.empty());

    tervane::test::LogCapture capture;
    EXPECT_FALSE(m_Manager->CloseUIForm(cancelled));
    EXPECT_TRUE(capture.Contains("neither open nor loading"));
}

TEST_F(UIManagerLifecycleTest, LoneCancelledOpenStillFillsTheTextCache) {
    // The close comes before any frame has run, so it cancels the open but not the read: the text
    // still ends up in the cache, with no form built and no success reported.
    m_Manager->CloseUIForm(Open("A"));
    Frame();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(m_Successes.empty());
    EXPECT_TRUE(m_Manager->HasCachedAssetText(Asset("A")));
}

TEST_F(UIManagerLifecycleTest, ReopenedAssetReusesTheClosedInstanceWithoutReadingTheFileAgain) {
    RecordingForm* first = OpenNow("A");
    ASSERT_NE(first, nullptr);
    Drain();

    m_Manager->CloseUIForm(first);
    EXPECT_EQ(Drain(), (Log{"A.Close"}));
    EXPECT_FALSE(first->Visible());
    // With the file gone, the second open can succeed only from the cached text.
    std::filesystem::remove(m_Assets.Path() / Asset("A"));

    // Reopened before the close is recycled: the next update recycles it first and then takes it again.
    const int serialId = Open("A");
    Frame();
    EXPECT_EQ(Drain(), (Log{"A.Recycle", "A.Open", "A.Resume", "A.Depth 0 1", "A.Update"}));
    EXPECT_EQ(Form(serialId), first);
    // The serial id belongs to the open, not to the instance, so a reused form carries the id of
    // its latest open.
    EXPECT_EQ(first->SerialId(), serialId);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(CreatedCount("A"), 1);

    // Another open while that one is open needs an instance of its own.
    RecordingForm* second = OpenNow("A");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(CreatedCount("A"), 2);
}

TEST_F(UIManagerLifecycleTest, SerialIdsStartAtOneAndGrowAcrossEveryKindOfOpen) {
    std::vector<int> serialIds;
    serialIds.push_back(Open("A"));
    // An open that is bound to fail, here for want of the group, still uses up a number: this one
    // takes 2, the reopened A takes 3 and the missing asset 4.
    serialIds.push_back(Open("A", false, "Nowhere"));
    Frame();
    m_Manager->CloseUIForm(serialIds[0]);
    Frame();
    serialIds.push_back(Open("A"));
    serialIds.push_back(Open("Missing"));
    EXPECT_EQ(serialIds, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(UIManagerLifecycleTest, FailedOpenReportsWhatWentWrongAndOpensNothing) {
    WriteForm("Broken", "error: UI/Broken.txt:3: field 'sortingOrder': 'x' is not an integer");
    WriteForm("Bare", "no-logic");
    struct Case {
        const char* label;
        const char* group;
        std::vector<std::string> messageParts;
    };
    // columns: form asset label, group to open it in, texts the failure message must contain
    const Case cases[] = {
        // no such file: the loader's message names the asset
        {"Missing", "Default", {"UI/Missing.txt"}},
        // no such group
        {"A", "Nowhere", {"UI/A.txt", "'Nowhere'"}},
        // the instantiator's own message, with file, line and field, comes through whole
        {"Broken",
         "Default",
         {"UI/Broken.txt", "UI/Broken.txt:3: field 'sortingOrder': 'x' is not an integer"}},
        // an object without a form logic on its root is refused
        {"Bare", "Default", {"UI/Bare.txt", "UIFormLogic", "'Bare'"}},
    };
    struct Marker : engine::Object {};
    const auto marker = std::make_shared<Marker>();
    tervane::test::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is emptied per case so that the check for exactly one failure counts this case
        // alone.
        m_Failures.clear();
        // Pausing is asked for because true differs from the rig's default, which shows that the
        // failure report carries the request's own value.
        const int serialId = Open(c.label, true, c.group, framework::UserData::Shared(marker));
        // Reported from the update, so that the caller already holds the serial id.
        EXPECT_TRUE(m_Failures.empty());
        Frame();
        ASSERT_EQ(m_Failures.size(), 1u);
        const framework::OpenUIFormFailureInfo& failure = m_Failures[0];
        EXPECT_EQ(failure.SerialId, serialId);
        EXPECT_EQ(failure.UIFormAssetName, Asset(c.label));
        EXPECT_EQ(failure.UIGroupName, c.group);
        EXPECT_TRUE(failure.PauseCoveredUIForm);
        EXPECT_EQ(failure.UserData.Get(), marker.get());
        for (const std::string& part : c.messageParts) {
            EXPECT_NE(failure.ErrorMessage.find(part), std::string::npos) << failure.ErrorMessage;
        }
        EXPECT_TRUE(capture.Contains(failure.ErrorMessage));
    }
    EXPECT_TRUE(m_Successes.empty());
    EXPECT_TRUE(m_Manager->GetAllLoadedUIForms().empty());
    // The refused object does not linger under the group.
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->Root()->GetTransform()->GetChildCount(), 0);
}

// A is requested first at priority 0, B second at 10. Both open in the same frame, B before A, so
// A ends up on top of the stack as the last one opened.
TEST_F(UIManagerLifecycleTest, HigherPriorityLoadsOpenFirst) {
    m_Manager->OpenUIForm(Asset("A"), "Default", 0);
    m_Manager->OpenUIForm(Asset("B"), "Default", 10);
    Frame();
    ASSERT_EQ(m_Successes.size(), 2u);
    EXPECT_EQ(m_Successes[0].UIFormAssetName, Asset("B"));
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->CurrentUIForm()->UIFormAssetName(), Asset("A"));
}

TEST_F(UIManagerLifecycleTest, FormMayCloseItselfFromOnOpen) {
    RecordingForm* below = OpenNow("B");
    Drain();
    m_Scripts["A"].onOpen = [this](RecordingForm& form) { m_Manager->CloseUIForm(&form); };

    const int serialId = Open("A");
    Frame();
    // It never reached the refresh, so it was never resumed and never covered the form below.
    EXPECT_EQ(Drain(), (Log{"A.Init", "A.Open", "A.Close", "B.Update"}));
    EXPECT_FALSE(below->Covered());
    EXPECT_FALSE(m_Manager->HasUIForm(serialId));
    // Success is reported even though the form closed itself while opening: B's report comes
    // first, A's second. The logic pointer in a report may thus belong to a form that is no longer
    // open, which IsValidUIForm tells.
    ASSERT_EQ(m_Successes.size(), 2u);
    EXPECT_FALSE(m_Manager->IsValidUIForm(m_Successes[1].Logic));

    Frame();
    EXPECT_EQ(Drain(), (Log{"A.Recycle", "B.Update"}));
}

TEST_F(UIManagerLifecycleTest, FormMayCloseItselfFromOnUpdate) {
    OpenNow("A");
    OpenNow("B");
    Drain();
    m_Scripts["B"].onUpdate = [this](RecordingForm& form) { m_Manager->CloseUIForm(&form); };

    // B is on top and updates first. Its close refreshes the group in the middle of the update
    // walk, and A, now revealed, must still get its update in the same frame.
    Frame();
    EXPECT_EQ(Drain(), (Log{"B.Update", "B.Close", "A.Reveal", "A.Update"}));
}

TEST_F(UIManagerLifecycleTest, OpenSuccessHandlerMayOpenMoreForms) {
    std::vector<int> chained;
    m_OnSuccess = [this, &chained](const framework::OpenUIFormSuccessInfo& info) {
        if (info.UIFormAssetName == Asset("A")) {
            chained.push_back(Open("B"));
            chained.push_back(Open("A"));  // cached by now: opens on the next update
        }
    };
    Open("A");
    Frame();
    EXPECT_EQ(m_Manager->GetAllLoadedUIForms().size(), 1u);
    // Without this, the second A opening in the next frame would run the handler again and add two
    // more ids to the list.
    m_OnSuccess = nullptr;

    Frame();
    ASSERT_EQ(chained.size(), 2u);
    EXPECT_TRUE(m_Manager->HasUIForm(chained[0]));
    EXPECT_TRUE(m_Manager->HasUIForm(chained[1]));
}

TEST_F(UIManagerLifecycleTest, ClosingAllFormsOfOneGroupLeavesOtherGroupsAlone) {
    ASSERT_TRUE(m_Manager->AddUIGroup("Top", 1));
    OpenNow("A");
    OpenNow("B");
    RecordingForm* other = OpenNow("C", false, "Top");
    Drain();

    // Forms close one by one from the top, each with a normal refresh, so A is briefly revealed
    // before its own close.
    m_Manager->CloseAllLoadedUIForms("Default");
    EXPECT_EQ(Drain(), (Log{"B.Close", "A.Reveal", "A.Close"}));
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->UIFormCount(), 0);
    EXPECT_TRUE(m_Manager->IsValidUIForm(other));

    m_Manager->CloseAllLoadedUIForms();
    EXPECT_EQ(Drain(), (Log{"C.Close"}));

    tervane::test::LogCapture capture;
    m_Manager->CloseAllLoadedUIForms("Nowhere");
    EXPECT_TRUE(capture.Contains("'Nowhere'"));
}

TEST_F(UIManagerLifecycleTest, ShutdownClosesEveryFormAsShutdownWithoutResumingAny) {
    RecordingForm* lower = OpenNow("A");
    // B pauses A, so an ordinary close of B would resume and reveal A. Shutdown must log the two
    // closes and nothing else.
    RecordingForm* upper = OpenNow("B", true);
    // The handle turns empty when the form is destroyed, so it can be tested after the last frame,
    // when the raw pointer no longer may be used.
    const engine::Handle<RecordingForm> lowerHandle(lower);
    // C is closed but not yet recycled and D is still loading when shutdown comes, which covers
    // both in-between states. C accounts for the third success below, while D reports neither
    // success nor failure.
    m_Manager->CloseUIForm(OpenNow("C"));
    const int loading = Open("D");
    Drain();

    m_Manager->Shutdown();
    EXPECT_EQ(Drain(), (Log{"B.Close", "A.Close"}));
    EXPECT_TRUE(lower->ClosedByShutdown());
    EXPECT_TRUE(upper->ClosedByShutdown());
    EXPECT_TRUE(m_Manager->GetAllLoadedUIForms().empty());
    EXPECT_FALSE(m_Manager->IsLoadingUIForm(loading));

    Frame();
    EXPECT_FALSE(lowerHandle);
    EXPECT_EQ(m_Manager->GetUIGroup("Default")->Root()->GetTransform()->GetChildCount(), 0);
    EXPECT_TRUE(m_Successes.size() == 3u && m_Failures.empty());
}

class UIManagerPoolTest : public tervane::test::UIFormTestRig {
protected:
    UIManagerPoolTest() : UIFormTestRig(Settings()) {}
    // Static because it supplies the base constructor's argument, at a time when the rig has not
    // been constructed yet.
    static framework::UIManagerSettings Settings() {
        framework::UIManagerSettings settings;
        settings.instanceCapacity = 1;
        settings.instanceExpireSeconds = 0.25f;
        return settings;
    }
};

TEST_F(UIManagerPoolTest, InstancesBeyondTheCapacityAreReleasedLongestKeptFirst) {
    const engine::Handle<RecordingForm> first(OpenNow("A"));
    const engine::Handle<RecordingForm> second(OpenNow("B"));
    // Both closed forms enter the pool in the same update. With room for one, A goes because it
    // was closed first, and the frame's end destroys it.
    m_Manager->CloseUIForm(first.Get());
    m_Manager->CloseUIForm(second.Get());
    Frame();
    EXPECT_EQ(m_Manager->PooledInstanceCount(), 1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(UIManagerPoolTest, UnusedInstancesExpire) {
    const engine::Handle<RecordingForm> form(OpenNow("A"));
    // The limit is 0.25 s and a frame lasts 0.1 s, so the instance survives two frames and is
    // released in the third.
    m_Manager->CloseUIForm(form.Get());
    Frame();  // recycled; 0.1 s unused
    Frame();  // 0.2 s
    EXPECT_EQ(m_Manager->PooledInstanceCount(), 1);
    Frame();  // 0.3 s
    EXPECT_EQ(m_Manager->PooledInstanceCount(), 0);
    EXPECT_FALSE(form);

    // Gone from the pool, so the next open builds a new one.
    OpenNow("A");
    EXPECT_EQ(CreatedCount("A"), 2);
}

}  // namespace
