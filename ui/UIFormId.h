#pragma once

#include <cstdint>

namespace tervane {

/// A form's identifier: the id column of its row in the UI form table.
enum class UIFormId : uint8_t {
    Undefined = 0,
    SettingForm = 1,
    ConstantForm = 2,
    MenuMainForm = 3,
    GameMainForm = 4,
    GameSuccessForm = 5,
    GameFailedForm = 6,
    GameExitForm = 7,
    TutorialsForm = 51,
    EffectCoinEffect = 101,
    SceneChangeForm = 201,
    // The offline test ads: a full-screen rewarded or interstitial ad, and the banner strip.
    TestAdForm = 150,
    TestBannerForm = 151,
};

}  // namespace tervane
