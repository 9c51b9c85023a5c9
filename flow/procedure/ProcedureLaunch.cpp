/*
 * Brings the components to their stored state when the game starts. Entering does all the work in
 * one pass: each step reads a setting, with a default for a first run, and hands it to the
 * component that owns the value. Several of those components store and save what they are given,
 * so launching also writes settings. The language must be settled before the resource variant,
 * which is derived from it. The first update then changes to the splash without waiting for
 * anything.
 */
#include "flow/procedure/ProcedureLaunch.h"

#include "flow/BuiltinDataComponent.h"
#include "flow/CoinComponent.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/LevelComponent.h"
#include "flow/ScoreComponent.h"
#include "flow/SettingWriter.h"
#include "flow/SoundExtension.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"
#include "player/VibrationComponent.h"
#include "sdk/AdsComponent.h"
#include "sdk/SDKComponent.h"
#include "ui/CharacterComponent.h"

#include <spdlog/spdlog.h>

#include <array>
#include <utility>

namespace tervane {
namespace {
// The names serve both to find the sound groups and to build their setting keys. The volumes apply
// only where no volume is stored, so a first run starts the music at 0.3.
constexpr std::array<std::pair<const char*, float>, 3> SoundGroupDefaults = {{
    {"Music", 0.3f},
    {"Sound", 1.0f},
    {"UISound", 1.0f},
}};
}  // namespace

void ProcedureLaunch::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: launch");
    GameEntry::BuiltinData()->InitBuildInfo();
    InitLanguageSettings();
    // Has to follow the language step, as it reads the language that step sets.
    InitCurrentVariant();
    InitSoundSettings();
    InitVibrationSettings();
    InitLevelSettings();
    InitCoinSettings();
    InitCharacterSettings();
    InitScoreSettings();
    InitSdk();
    GameEntry::BuiltinData()->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(procedureOwner);
}

void ProcedureLaunch::InitLanguageSettings() {
    auto* base = GameEntry::Base();
    // With an editor language chosen in editor resource mode, the stored language is neither read
    // nor changed.
    if (base->EditorResourceMode() && !base->EditorLanguage().empty()) {
        return;
    }
    auto* localization = GameEntry::Localization();
    auto* setting = GameEntry::Setting();
    // The localization component's current language is the starting point; it stands when nothing
    // is stored or the stored name can not be parsed.
    framework::Language language = localization->Language();
    if (setting->HasSetting(Constant::Setting::Language)) {
        const std::string stored = setting->GetString(Constant::Setting::Language);
        if (auto parsed = framework::TryParseLanguage(stored)) {
            language = *parsed;
        } else {
            spdlog::warn("Stored language '{}' is not a language name; using the device language", stored);
        }
    }
    // Two languages are supported. A stored German becomes English, and English is saved in its
    // place. A supported language is not written back, so a player with no stored choice goes on
    // following the device at later launches.
    if (language != framework::Language::English && language != framework::Language::ChineseSimplified) {
        language = framework::Language::English;
        setting->SetString(Constant::Setting::Language, framework::LanguageToName(language));
        SaveSettings("choosing the language");
    }
    localization->SetLanguage(language);
}

void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base()->EditorResourceMode()) {
        return;
    }
    // Outside editor resource mode the language step leaves only English or simplified Chinese, so
    // one test is enough to choose the variant.
    const bool english = GameEntry::Localization()->Language() == framework::Language::English;
    GameEntry::Resource()->SetCurrentVariant(english ? "en-us" : "zh-cn");
}

void ProcedureLaunch::InitSoundSettings() {
    auto* setting = GameEntry::Setting();
    auto& sound = *GameEntry::Sound();
    for (const auto& [group, defaultVolume] : SoundGroupDefaults) {
        const std::string name(group);
        // Both setters also persist what they apply. After a first run an existing "Music" group
        // therefore has false and 0.3 in the store, and a later change of the defaults above does
        // not reach that player.
        SoundExtension::Mute(sound, name, setting->GetBool(SoundExtension::MutedKey(name), false));
        SoundExtension::SetVolume(sound, name, setting->GetFloat(SoundExtension::VolumeKey(name), defaultVolume));
    }
}

void ProcedureLaunch::InitVibrationSettings() {
    GameEntry::Vibration()->SetSwitch(GameEntry::Setting()->GetBool(Constant::Setting::Vibration, true));
}

void ProcedureLaunch::InitLevelSettings() {
    // A first run starts at level 1. SetShowLevel stores and saves the value again, which leaves
    // an existing one unchanged.
    GameEntry::Level()->SetShowLevel(GameEntry::Setting()->GetInt(Constant::Setting::GameLevel, 1));
}

void ProcedureLaunch::InitCoinSettings() {
    GameEntry::Coin()->SetAllCoin(GameEntry::Setting()->GetInt(Constant::Setting::GameCoin, 0));
}

void ProcedureLaunch::InitCharacterSettings() {
    auto* setting = GameEntry::Setting();
    // Characters 1 and 2 are unlocked until a valid list has been stored.
    std::vector<int32_t> unlocked = {1, 2};
    if (auto stored = setting->GetObject(Constant::Setting::UnlockedCharacter)) {
        // Parsed into a separate list so that a bad element spoils nothing: [1, 3, "x"] fails at
        // the third value and leaves 1 and 2, not 1 and 3. An empty array is valid and means no
        // unlocked characters.
        std::vector<int32_t> parsed;
        bool valid = stored->is_array();
        if (valid) {
            for (const auto& value : *stored) {
                // A fraction such as 1.5 is rejected as well, where converting it would silently
                // cut it to 1.
                if (!value.is_number_integer()) {
                    valid = false;
                    break;
                }
                parsed.push_back(value.get<int32_t>());
            }
        }
        if (valid) {
            unlocked = std::move(parsed);
        } else {
            // Never lose the player's unlocks to a bad write: keep the stored text, play with the defaults.
            spdlog::error("Stored '{}' is not a list of character indices: {}; using 1 and 2 for this run",
                          Constant::Setting::UnlockedCharacter, stored->dump());
        }
    }
    GameEntry::Character()->SetAllUnlockIndex(std::move(unlocked));
    GameEntry::Character()->SetChooseIndex(setting->GetInt(Constant::Setting::ChooseCharacter, 1));
}

void ProcedureLaunch::InitScoreSettings() {
    // SetBestScore takes only a higher score, so a missing setting, read as 0, leaves the
    // component at its initial 0 and writes nothing.
    GameEntry::Score()->SetBestScore(GameEntry::Setting()->GetInt(Constant::Setting::BestScore, 0));
}

void ProcedureLaunch::InitSdk() {
    GameEntry::Ads()->Initialize();
    GameEntry::SDK()->Initialize();
}

}  // namespace tervane
