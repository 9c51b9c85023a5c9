#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"
#include "ui/UnlockState.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace framework {
class GameEventArgs;
}

namespace tervane {

class DRCharacter;

/// The roster of playable characters: which are unlocked (persisted under
/// "Setting.UnlockedCharacter"), which is chosen ("Setting.ChooseCharacter") and which one the
/// menu displays. Characters are numbered 1 to N; a character's type id is index + 10100.
class CharacterComponent final : public framework::GameFrameworkComponent {
public:
    static constexpr int32_t m_BaseIndex = 10100;

    /// Replaces the unlocked list (launch).
    void SetAllUnlockIndex(std::vector<int32_t> allUnlock) { m_AllUnlockedIndex = std::move(allUnlock); }
    const std::vector<int32_t>& AllUnlockedIndex() const { return m_AllUnlockedIndex; }
    /// Sets both the chosen and the displayed index (launch).
    void SetChooseIndex(int32_t chooseIndex);
    int32_t NowPlayerCharacterIndex() const { return m_NowPlayerCharacterIndex; }
    int32_t NowDisplayCharacterIndex() const { return m_NowDisplayCharacterIndex; }
    int32_t AllCharacterNum() const { return m_AllCharacterNum; }

    /// Moves the display forward, wrapping from N to 1, shows it and chooses it if unlocked.
    void Next();
    /// Moves the display back, wrapping from 1 to N, shows it and chooses it if unlocked.
    void Last();
    /// The unlock state of the displayed character; nullopt when its row is missing.
    std::optional<UnlockState> GetUnlockState() const;
    /// Unlocks and chooses the displayed character (persisted); nothing if already unlocked.
    void UnlockNowDisplayedSuccess();
    /// Chooses the displayed character if it is unlocked, and persists the choice.
    void ChooseRealPlayer();
    /// Shows the displayed character on the menu's display stage.
    void ShowDisplay();
    /// Shows the chosen character on the menu's display stage.
    void ShowPlayer();
    int32_t GetPlayerCharacterTypeId() const { return m_NowPlayerCharacterIndex + m_BaseIndex; }
    int32_t GetCharacterTypeIdAtNum(int32_t id) const { return id + m_BaseIndex; }
    /// 10100 plus a random index from 1 to 5.
    int32_t GetRandomCharacterTypeId() const;

    /// Takes the character rows directly (tests); the game takes them from the load event.
    void SetCharacterRows(std::vector<const DRCharacter*> rows);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadDataTableSuccess(const void* sender, const framework::GameEventArgs& args);
    bool IsUnlocked(int32_t index) const;
    const DRCharacter* FindRow(int32_t typeId) const;

    int32_t m_NowPlayerCharacterIndex = 0;
    int32_t m_NowDisplayCharacterIndex = 0;
    int32_t m_AllCharacterNum = 0;
    std::vector<int32_t> m_AllUnlockedIndex;
    std::vector<const DRCharacter*> m_DrCharacter;
    framework::SubscriptionId m_TableSubscription = 0;
};

}  // namespace tervane
