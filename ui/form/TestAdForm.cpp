#include "ui/form/TestAdForm.h"

#include "engine/ui/Text.h"
#include "flow/GameEntry.h"
#include "framework/component/LocalizationComponent.h"
#include "ui/UIExtension.h"

#include <algorithm>
#include <cmath>

namespace tervane {

TestAdForm::TestAdForm() {
    RegisterOperation("OnCloseButtonClick", [this] { OnCloseButtonClick(); });
    RegisterOperation("OnAdClick", [this] { OnAdClick(); });
}

void TestAdForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_PlacementText = UIExtension::FindElement<engine::ui::Text>(*this, "Body/Placement");
    m_CountdownText = UIExtension::FindElement<engine::ui::Text>(*this, "Body/Countdown");
}

void TestAdForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The cast gives null for missing data or data of another type; the form then closes with no
    // outcome to report.
    m_Data = std::dynamic_pointer_cast<TestAdFormData>(userData.Shared());
    m_Watched = 0.0f;
    if (!m_Data) {
        spdlog::error("{}: opened without an ad to show", UIFormAssetName());
        Close(true);
        return;
    }
    if (engine::ui::Text* text = m_PlacementText.Get()) {
        text->SetText(m_Data->Placement());
    }
    RefreshCountdown();
}

void TestAdForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Taken down by someone else (not by its own end): the ad did not run to its end.
    if (auto data = std::move(m_Data); data && !isShutdown) {
        data->End(AdState::CloseEarly);
    }
    UGuiForm::OnClose(isShutdown, userData);
}

void TestAdForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    UGuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (!m_Data) {
        return;
    }
    m_Watched += realElapsedSeconds;
    const std::optional<float> giveUp = m_Data->CloseItselfAfter();
    // Giving up counts only before the full length: with 15 s and a limit of 5 s, the ad ends
    // early at 5 s, but one long frame from 4 to 16 s completes it.
    if (giveUp && m_Watched >= *giveUp && m_Watched < m_Data->Seconds()) {
        End(AdState::CloseEarly);
    } else if (m_Watched >= m_Data->Seconds()) {
        End(AdState::PlayComplete);
    } else {
        RefreshCountdown();
    }
}

void TestAdForm::OnCloseButtonClick() {
    if (m_Data) {
        End(m_Watched >= m_Data->Seconds() ? AdState::PlayComplete : AdState::CloseEarly);
    }
}

void TestAdForm::OnAdClick() {
    if (m_Data) {
        m_Data->Click();
    }
}

int TestAdForm::SecondsLeft() const {
    if (!m_Data) {
        return 0;
    }
    // Rounds up, so 2.7 s left shows 3 and 0 appears only at the end; max covers an overshoot.
    return std::max(0, static_cast<int>(std::ceil(m_Data->Seconds() - m_Watched)));
}

// Needs m_Data set, which callers check. It is moved out before Close, or OnClose would report
// CloseEarly first and the real outcome would be ignored.
void TestAdForm::End(AdState state) {
    // The form goes first, so that whatever the outcome opens lies in plain view.
    std::shared_ptr<TestAdFormData> data = std::move(m_Data);
    Close(true);
    data->End(state);
}

void TestAdForm::RefreshCountdown() {
    engine::ui::Text* text = m_CountdownText.Get();
    auto* localization = GameEntry::Localization();
    if (text == nullptr || localization == nullptr) {
        return;
    }
    text->SetText(localization->GetString(m_Data->Rewarded() ? "Ad.Countdown" : "Ad.Ends", SecondsLeft()));
}

}  // namespace tervane
