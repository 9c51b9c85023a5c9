#pragma once

#include "engine/core/Object.h"
#include "sdk/AdState.h"
#include "ui/UGuiForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine::ui {
class Text;
}

namespace tervane {

/// The open request of a test ad: what it is for, how long it runs, and who hears how it ended.
class TestAdFormData final : public engine::Object {
public:
    /// `onEnd` hears the outcome once; `onClick` hears every touch on the ad itself.
    TestAdFormData(bool rewarded, std::string placement, float seconds, std::optional<float> closeItselfAfter,
                   std::function<void(AdState)> onEnd, std::function<void()> onClick)
        : m_Rewarded(rewarded),
          m_Placement(std::move(placement)),
          m_Seconds(seconds),
          m_CloseItselfAfter(closeItselfAfter),
          m_OnEnd(std::move(onEnd)),
          m_OnClick(std::move(onClick)) {}

    /// A rewarded ad (a countdown to the reward) rather than an interstitial.
    bool Rewarded() const { return m_Rewarded; }
    const std::string& Placement() const { return m_Placement; }
    /// Real seconds from open to the end of the ad.
    float Seconds() const { return m_Seconds; }
    /// When set, the ad closes itself early after that many seconds (a player who gives up).
    std::optional<float> CloseItselfAfter() const { return m_CloseItselfAfter; }
    /// Reports the outcome; only the first report counts.
    void End(AdState state) {
        if (auto onEnd = std::exchange(m_OnEnd, nullptr)) {
            onEnd(state);
        }
    }
    /// Reports a touch on the ad.
    void Click() const {
        if (m_OnClick) {
            m_OnClick();
        }
    }

private:
    bool m_Rewarded;
    std::string m_Placement;
    float m_Seconds;
    std::optional<float> m_CloseItselfAfter;
    std::function<void(AdState)> m_OnEnd;
    std::function<void()> m_OnClick;
};

/// A full-screen offline test ad: a "Test ad" label, the placement, a countdown and a close button.
/// Closing it before the countdown ends reports `CloseEarly`; at the end of the countdown it closes
/// itself and reports `PlayComplete`. The countdown runs on real time, so a paused game does not
/// hold it up.
class TestAdForm final : public UGuiForm {
public:
    TestAdForm();

    /// The close button: `CloseEarly` before the end of the countdown, `PlayComplete` after it.
    void OnCloseButtonClick();
    /// A touch on the ad itself.
    void OnAdClick();

    /// Whole seconds the countdown still shows; 0 when no ad is running.
    int SecondsLeft() const;
    /// True while the open ad is a rewarded one.
    bool IsRewarded() const { return m_Data && m_Data->Rewarded(); }

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void End(AdState state);
    void RefreshCountdown();

    engine::Handle<engine::ui::Text> m_PlacementText;
    engine::Handle<engine::ui::Text> m_CountdownText;
    std::shared_ptr<TestAdFormData> m_Data;
    float m_Watched = 0.0f;
};

}  // namespace tervane
