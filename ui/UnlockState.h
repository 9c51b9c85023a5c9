#pragma once

#include <cstdint>

namespace tervane {

/// How the displayed character can be had: 0 unlocked, 1 with coins, 2 with a rewarded ad.
struct UnlockState {
    int32_t m_UnlockState = 0;
    /// Coin price for state 1, the ad count for state 2, 0 when unlocked.
    int32_t m_Cost = 0;
};

}  // namespace tervane
