/*
 * Keeps the coin total in memory, mirrors it to an optional display callback and writes it to the
 * settings. Earning and spending follow one path: change the total, save it, then play a sound.
 */
#include "flow/CoinComponent.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "flow/SoundExtension.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"

namespace tervane {
namespace {
// Rows of the sound table.
constexpr int CoinGainSoundId = 7;
constexpr int UnlockSoundId = 11;

void PlayCoinSound(int soundId) {
    if (auto* sound = GameEntry::Sound()) {
        SoundExtension::PlaySound(*sound, soundId);
    }
}
}  // namespace

void CoinComponent::SetAllCoinValue(int32_t value) {
    // An unchanged total does not call the display; AddCoin(0) therefore skips it but still saves
    // and plays the sound.
    if (value == m_AllCoin) {
        return;
    }
    m_AllCoin = value;
    if (m_CoinDisplay) {
        m_CoinDisplay(m_AllCoin);
    }
}

void CoinComponent::SetAllCoin(int32_t allCoin) {
    // Writes the field directly, since going through SetAllCoinValue would call the display.
    m_AllCoin = allCoin;
    SaveAllCoin();
}

void CoinComponent::SaveAllCoin() {
    GameEntry::Setting()->SetInt(Constant::Setting::GameCoin, m_AllCoin);
    SaveSettings("changing the coins");
}

void CoinComponent::AddCoin(int32_t count) {
    SetAllCoinValue(m_AllCoin + count);
    SaveAllCoin();
    PlayCoinSound(CoinGainSoundId);
}

void CoinComponent::CostCoin(int32_t count) {
    SetAllCoinValue(m_AllCoin - count);
    SaveAllCoin();
    // Coins are only spent on unlocking a character.
    PlayCoinSound(UnlockSoundId);
}

}  // namespace tervane
