#pragma once

#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceId.h"
#include "sdk/AdState.h"
#include "ui/UGuiForm.h"
#include "ui/UnlockState.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tervane {

class CommonButton;

/// The main menu over the freshly loaded level: start, the settings panel with the sound and
/// vibration toggles, and the roster with its coin and ad unlocks.
class MenuMainForm final : public UGuiForm {
public:
    MenuMainForm();

    void OnSettingButtonClick();
    void OnMusicButtonClick();
    void OnVibrationButtonClick();
    /// Starts the level: fires the game-start event, opens the in-level form and closes the menu.
    void OnStartButtonClick();
    void OnLastButtonClick();
    void OnNextButtonClick();
    void OnUnlockUseCoinButtonClick();
    /// Plays a rewarded ad; a watched one unlocks (and chooses) the displayed character.
    void OnUnlockUseAdsButtonClick();
    void InitUnlock();
    void SetBestScore();

    bool SettingIsOpen() const { return m_SettingIsOpen; }

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void InitField();
    void OpenSetting();
    void CloseSetting();
    void RefreshSoundSettingForm();
    void RefreshVibrationSettingForm();
    void LockAllButton();
    void RefreshUnlockState();
    void OnLookRewardCallback(AdState playState);
    engine::Routine OpenSettingIE();
    engine::Routine CloseSettingIE();
    engine::Routine LockAllButtonIE();
    void SetSprite(engine::ui::Image* image, std::string_view sprite);

    engine::Handle<engine::Transform> m_SettingImage;
    engine::Handle<engine::Transform> m_AllSetting;
    engine::Handle<engine::ui::Image> m_SettingMask;
    engine::Handle<engine::ui::Image> m_SoundImage;
    engine::Handle<engine::ui::Image> m_VibrationImage;
    engine::Handle<CommonButton> m_LastButton;
    engine::Handle<CommonButton> m_NextButton;
    engine::Handle<engine::Transform> m_LockShow;
    engine::Handle<engine::Transform> m_UnlockUseCoin;
    engine::Handle<engine::Transform> m_UnlockUseAds;
    engine::Handle<engine::ui::Text> m_UnlockCoinText;
    engine::Handle<engine::Transform> m_UnlockUseCoinMask;
    engine::Handle<engine::Transform> m_UnlockUseAdsMask;
    engine::Handle<engine::ui::Text> m_BestScore;
    bool m_SettingIsOpen = false;
};

}  // namespace tervane
