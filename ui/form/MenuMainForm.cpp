/*
 * Runs the main menu: it answers button touches, folds the settings panel in and out, and lets the
 * player browse and unlock characters. OnInit looks the layout elements up by path and keeps
 * handles, which the later methods check for null before use. Browsing and both unlock paths end
 * in RefreshUnlockState, which reads the displayed character's state again and picks the lock,
 * price and mask elements to show. Two settings routines share one key and the same tween targets,
 * so an opening and a closing have to cancel each other's tweens. Starting a level hands over to
 * the in-level form and closes the menu.
 */
#include "ui/form/MenuMainForm.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CoinComponent.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "flow/ScoreComponent.h"
#include "flow/SoundExtension.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SoundComponent.h"
#include "player/VibrationComponent.h"
#include "sdk/AdsComponent.h"
#include "ui/CharacterComponent.h"
#include "ui/CommonButton.h"
#include "ui/UIExtension.h"

#include <array>
#include <string>

namespace tervane {
namespace {
// One touch of the music button flips these three groups together, while its icon reads "Sound"
// alone.
constexpr std::array<const char*, 3> SoundGroups = {"Music", "Sound", "UISound"};
constexpr const char* AtlasName = "SpriteAtlas_NormalUI";
// The layout's sprite names of the two toggles.
constexpr const char* SoundOnSprite = "SoundOn";
constexpr const char* SoundOffSprite = "SoundOff";
constexpr const char* VibrationOnSprite = "VibrationOn";
constexpr const char* VibrationOffSprite = "VibrationOff";

engine::Transform* Element(engine::Transform* root, const char* path) {
    return root->Find(path);
}

// Skips an empty handle, so a layout without the element doesn't stop the callers, which switch
// several elements in a row.
void SetShown(const engine::Handle<engine::Transform>& element, bool shown) {
    if (engine::Transform* transform = element.Get()) {
        transform->GetGameObject()->SetActive(shown);
    }
}
}  // namespace

// Each string is the name under which the operation can be invoked, so renaming one here breaks
// whoever asks for it by name. The lambdas capture the raw this pointer and so must not outlive
// the form.
MenuMainForm::MenuMainForm() {
    RegisterOperation("OnSettingButtonClick", [this] { OnSettingButtonClick(); });
    RegisterOperation("OnMusicButtonClick", [this] { OnMusicButtonClick(); });
    RegisterOperation("OnVibrationButtonClick", [this] { OnVibrationButtonClick(); });
    RegisterOperation("OnStartButtonClick", [this] { OnStartButtonClick(); });
    RegisterOperation("OnLastButtonClick", [this] { OnLastButtonClick(); });
    RegisterOperation("OnNextButtonClick", [this] { OnNextButtonClick(); });
    RegisterOperation("OnUnlockUseCoinButtonClick", [this] { OnUnlockUseCoinButtonClick(); });
    RegisterOperation("OnUnlockUseAdsButtonClick", [this] { OnUnlockUseAdsButtonClick(); });
    RegisterOperation("InitUnlock", [this] { InitUnlock(); });
    RegisterOperation("SetBestScore", [this] { SetBestScore(); });
}

void MenuMainForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* root = GetTransform();
    m_SettingImage = Element(root, "Setting/SettingButton/SettingImage");
    m_AllSetting = Element(root, "Setting/AllSetting");
    m_SettingMask = UIExtension::FindElement<engine::ui::Image>(*this, "Setting/AllSetting/SettingMask");
    m_SoundImage = UIExtension::FindElement<engine::ui::Image>(*this, "Setting/AllSetting/SoundButton");
    m_VibrationImage =
        UIExtension::FindElement<engine::ui::Image>(*this, "Setting/AllSetting/VibrationButton");
    m_LastButton = UIExtension::FindElement<CommonButton>(*this, "Roster/LastButton");
    m_NextButton = UIExtension::FindElement<CommonButton>(*this, "Roster/NextButton");
    m_LockShow = Element(root, "Roster/LockShow");
    m_UnlockUseCoin = Element(root, "Unlock/UnlockUseCoin");
    m_UnlockUseAds = Element(root, "Unlock/UnlockUseAds");
    m_UnlockCoinText =
        UIExtension::FindElement<engine::ui::Text>(*this, "Unlock/UnlockUseCoin/UnlockCoinText");
    m_UnlockUseCoinMask = Element(root, "Unlock/UnlockUseCoin/UnlockUseCoinMask");
    m_UnlockUseAdsMask = Element(root, "Unlock/UnlockUseAds/UnlockUseAdsMask");
    m_BestScore = UIExtension::FindElement<engine::ui::Text>(*this, "BestScore");
}

// The panel is reset on each open because the form may have been closed with the settings
// unfolded.
void MenuMainForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    InitField();
}

void MenuMainForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Stops the reward ad poll that RefreshUnlockState may have started, since its mask has no use
    // once the menu is closed. The null check lets the close finish without an ads component.
    if (auto* ads = GameEntry::Ads()) {
        ads->M_StopJudgeRewardAdLoadState();
    }
    UGuiForm::OnClose(isShutdown, userData);
}

// Puts the settings into the folded state at once, without tweens: gear upright (the identity
// quaternion), fill 0, panel hidden. The flag must agree with these, as OnSettingButtonClick picks
// the direction from it alone.
void MenuMainForm::InitField() {
    if (engine::Transform* gear = m_SettingImage.Get()) {
        gear->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    m_SettingIsOpen = false;
    if (engine::ui::Image* mask = m_SettingMask.Get()) {
        mask->SetFillAmount(0.0f);
    }
    SetShown(m_AllSetting, false);
}

void MenuMainForm::OnSettingButtonClick() {
    if (m_SettingIsOpen) {
        CloseSetting();
    } else {
        OpenSetting();
    }
}

// The flag flips before the animation begins, so a second touch during the unfolding already
// counts as a close.
void MenuMainForm::OpenSetting() {
    m_SettingIsOpen = true;
    engine::Engine::Current()->Sequences().Start(this, "SettingIE", OpenSettingIE());
}

void MenuMainForm::CloseSetting() {
    m_SettingIsOpen = false;
    engine::Engine::Current()->Sequences().Start(this, "SettingIE", CloseSettingIE());
}

// The gear turns from 0 to 0.3 s, and the mask fills from 0.1 to about 0.4 s. The panel is
// activated before the wait so that the fill is visible from its start.
engine::Routine MenuMainForm::OpenSettingIE() {
    auto& tweens = engine::Engine::Current()->Tweens();
    engine::Transform* gear = m_SettingImage.Get();
    engine::ui::Image* mask = m_SettingMask.Get();
    // Ends what a half-finished closing left running; otherwise two tweens would write the same
    // rotation or fill amount. The new tweens read the current value as their start, so a reversal
    // continues from where it stood.
    tweens.KillTarget(gear);
    tweens.KillTarget(mask);
    if (gear != nullptr) {
        // The target is a turn of about 30 degrees clockwise around z: glm takes w first, and 2 *
        // atan(0.26 / 0.96) is roughly 30 degrees.
        tweens
            .To([gear] { return gear->GetLocalRotation(); },
                [gear](const glm::quat& rotation) { gear->SetLocalRotation(rotation); },
                glm::quat(0.96f, 0.0f, 0.0f, -0.26f), 0.3f)
            .SetTarget(gear);
    }
    SetShown(m_AllSetting, true);
    co_await engine::WaitForSeconds(0.1f);
    // The raw pointer was taken before the wait, and the image may have been destroyed meanwhile,
    // so the handle is asked again before the tween captures it.
    if (mask != nullptr && m_SettingMask.Get() != nullptr) {
        tweens
            .To([mask] { return mask->GetFillAmount(); },
                [mask](float amount) { mask->SetFillAmount(amount); }, 1.0f, 0.3f)
            .SetTarget(mask);
    }
}

// Mirrors the opening in reverse order: the mask empties first, and the gear turns back 0.1 s
// later.
engine::Routine MenuMainForm::CloseSettingIE() {
    auto& tweens = engine::Engine::Current()->Tweens();
    engine::Transform* gear = m_SettingImage.Get();
    engine::ui::Image* mask = m_SettingMask.Get();
    tweens.KillTarget(gear);
    tweens.KillTarget(mask);
    if (mask != nullptr) {
        tweens
            .To([mask] { return mask->GetFillAmount(); },
                [mask](float amount) { mask->SetFillAmount(amount); }, 0.0f, 0.3f)
            .SetTarget(mask);
    }
    co_await engine::WaitForSeconds(0.1f);
    if (gear != nullptr && m_SettingImage.Get() != nullptr) {
        tweens
            .To([gear] { return gear->GetLocalRotation(); },
                [gear](const glm::quat& rotation) { gear->SetLocalRotation(rotation); },
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.3f)
            .SetTarget(gear);
    }
    // Together with the 0.1 s above this makes 0.3 s, the length of the mask's tween, so the panel
    // is hidden when the fill reaches 0 and not while it is still visible. The gear goes on
    // turning for about another 0.1 s.
    co_await engine::WaitForSeconds(0.2f);
    SetShown(m_AllSetting, false);
}

void MenuMainForm::OnMusicButtonClick() {
    auto& sound = *GameEntry::Sound();
    // Each group is inverted from its own state rather than set to a common one. If Music is muted
    // and Sound is not, one touch leaves Music audible and Sound muted.
    for (const char* group : SoundGroups) {
        SoundExtension::Mute(sound, group, !SoundExtension::IsMuted(sound, group));
    }
    RefreshSoundSettingForm();
}

void MenuMainForm::RefreshSoundSettingForm() {
    SetSprite(m_SoundImage.Get(),
              SoundExtension::IsMuted(*GameEntry::Sound(), "Sound") ? SoundOffSprite : SoundOnSprite);
}

void MenuMainForm::OnVibrationButtonClick() {
    auto* vibration = GameEntry::Vibration();
    vibration->SetSwitch(!vibration->Switch());
    RefreshVibrationSettingForm();
}

void MenuMainForm::RefreshVibrationSettingForm() {
    SetSprite(m_VibrationImage.Get(),
              GameEntry::Vibration()->Switch() ? VibrationOnSprite : VibrationOffSprite);
}

void MenuMainForm::SetSprite(engine::ui::Image* image, std::string_view sprite) {
    if (image != nullptr) {
        image->SetSprite(engine::ui::UiSprite{AtlasName, std::string(sprite), 0});
    }
}

// The event goes out before the in-level form is requested, so its immediate listeners act first;
// the menu closes last.
void MenuMainForm::OnStartButtonClick() {
    GameEntry::Event()->Fire(this, GameStartEventArgs::Create());
    UIExtension::OpenUIForm(UIFormId::GameMainForm);
    Close(true);
}

// The arrows are locked before the character changes, and the unlock elements are refreshed after
// it, because the refresh reads the character displayed at that moment.
void MenuMainForm::OnLastButtonClick() {
    LockAllButton();
    GameEntry::Character()->Last();
    RefreshUnlockState();
}

void MenuMainForm::OnNextButtonClick() {
    LockAllButton();
    GameEntry::Character()->Next();
    RefreshUnlockState();
}

void MenuMainForm::LockAllButton() {
    engine::Engine::Current()->Sequences().Start(this, "LockAllButtonIE", LockAllButtonIE());
}

// Takes the two arrows out of touch handling for 0.2 s, which spaces out quick browsing. The
// handles are read again after the wait, as a button may be gone by then.
engine::Routine MenuMainForm::LockAllButtonIE() {
    for (auto* button : {m_LastButton.Get(), m_NextButton.Get()}) {
        if (button != nullptr) {
            button->SetRaycastBlock(false);
        }
    }
    co_await engine::WaitForSeconds(0.2f);
    for (auto* button : {m_LastButton.Get(), m_NextButton.Get()}) {
        if (button != nullptr) {
            button->SetRaycastBlock(true);
        }
    }
}

// Chooses the elements for the displayed character: state 0 hides them all, 1 offers the coin
// price, and other values offer the ad. Without a state it leaves the screen as it was. Each offer
// hides the other, since the previous character may have shown it.
void MenuMainForm::RefreshUnlockState() {
    const auto state = GameEntry::Character()->GetUnlockState();
    if (!state) {
        return;
    }
    switch (state->m_UnlockState) {
        case 0:
            InitUnlock();
            break;
        case 1:
            SetShown(m_LockShow, true);
            SetShown(m_UnlockUseCoin, true);
            SetShown(m_UnlockUseAds, false);
            if (engine::ui::Text* price = m_UnlockCoinText.Get()) {
                price->SetText(std::to_string(state->m_Cost));
            }
            // The mask covers the button only when the price exceeds the balance: a price of 100
            // with 100 coins stays open, with 99 it is masked. OnUnlockUseCoinButtonClick draws
            // the same line, so change both together.
            SetShown(m_UnlockUseCoinMask, state->m_Cost > GameEntry::Coin()->AllCoin());
            break;
        default: {
            SetShown(m_LockShow, true);
            SetShown(m_UnlockUseAds, true);
            SetShown(m_UnlockUseCoin, false);
            // The ad button starts masked and is uncovered by the callback below, which holds a
            // handle because the menu may be destroyed before an ad is ready.
            SetShown(m_UnlockUseAdsMask, true);
            // Browsing on leaves the poll running; the next ad character replaces it, the close stops it.
            engine::Handle<MenuMainForm> self(this);
            GameEntry::Ads()->M_JudgeRewardAdLoadState([self] {
                if (MenuMainForm* menu = self.Get()) {
                    SetShown(menu->m_UnlockUseAdsMask, false);
                }
            });
            break;
        }
    }
}

// Checks state and balance itself instead of relying on the mask, so a touch that gets through
// costs nothing when the character isn't sold for coins or the coins fall short. The refresh comes
// last to show the new state.
void MenuMainForm::OnUnlockUseCoinButtonClick() {
    const auto state = GameEntry::Character()->GetUnlockState();
    if (!state || state->m_UnlockState != 1) {
        return;
    }
    auto* coin = GameEntry::Coin();
    if (coin->AllCoin() < state->m_Cost) {
        return;
    }
    coin->CostCoin(state->m_Cost);
    GameEntry::Character()->UnlockNowDisplayedSuccess();
    RefreshUnlockState();
}

void MenuMainForm::OnUnlockUseAdsButtonClick() {
    // The outcome arrives later, possibly after the menu is destroyed. The handle then yields null
    // and the outcome is dropped, the unlock included.
    engine::Handle<MenuMainForm> self(this);
    GameEntry::Ads()->M_OpenRewardAd(std::string(Constant::Ads::m_RewardAdUnlockCharacter), AdsEventInfo{},
                                     [self](AdState playState) {
                                         if (MenuMainForm* menu = self.Get()) {
                                             menu->OnLookRewardCallback(playState);
                                         }
                                     });
}

// Refreshes after a broken-off ad too, which masks the ad button again and restarts the load poll
// for a character that is still locked.
void MenuMainForm::OnLookRewardCallback(AdState playState) {
    if (playState == AdState::PlayComplete) {
        GameEntry::Character()->UnlockNowDisplayedSuccess();
    }
    RefreshUnlockState();
}

// The resting look of an unlocked character. The masks need no call of their own, as they lie
// beneath the hidden buttons in the layout.
void MenuMainForm::InitUnlock() {
    SetShown(m_LockShow, false);
    SetShown(m_UnlockUseCoin, false);
    SetShown(m_UnlockUseAds, false);
}

void MenuMainForm::SetBestScore() {
    if (engine::ui::Text* text = m_BestScore.Get()) {
        text->SetText(std::to_string(GameEntry::Score()->BestScore()));
    }
}

}  // namespace tervane
