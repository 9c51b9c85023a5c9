#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <cstdint>
#include <functional>

namespace tervane {

/// The player's coins: the total, the settlement rewards, spending on unlocks, the top bar's
/// counter and persistence under "Setting.GameCoin" after every change.
class CoinComponent final : public framework::GameFrameworkComponent {
public:
    int32_t AllCoin() const { return m_AllCoin; }
    /// Changes the total (not persisted); the top bar, when open, shows a new value.
    void SetAllCoinValue(int32_t value);

    /// Sets the total without touching the top bar, then persists it (used at launch).
    void SetAllCoin(int32_t allCoin);
    /// Writes the total to the settings store and saves it.
    void SaveAllCoin();
    /// Adds coins (the top bar follows) and persists the total.
    void AddCoin(int32_t count);
    /// Spends coins and persists the total; the caller checks the balance first.
    void CostCoin(int32_t count);
    int32_t GetNormalRewardCoin() const { return 1; }
    int32_t GetMultipleRewardCoin() const { return 3; }
    /// Stores the in-level bonus factor; a negative one is stored as 0.
    void SetBonusCoinMultiple(int32_t multiple) { m_BonusCoinMultiple = multiple < 0 ? 0 : multiple; }
    int32_t BonusCoinMultiple() const { return m_BonusCoinMultiple; }
    /// Clears the in-level bonus factor between levels.
    void InitInGameCoin() { m_BonusCoinMultiple = 0; }

    /// Where the top bar's counter is shown (set by the top bar's form); empty when none is open.
    void SetCoinDisplay(std::function<void(int32_t)> display) { m_CoinDisplay = std::move(display); }

private:
    int32_t m_AllCoin = 0;
    int32_t m_BonusCoinMultiple = 0;
    std::function<void(int32_t)> m_CoinDisplay;
};

}  // namespace tervane
