#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <cstdint>

namespace tervane {

/// The best score; it only rises and is persisted under "Setting.BestScore" when it does.
class ScoreComponent final : public framework::GameFrameworkComponent {
public:
    int32_t BestScore() const { return m_BestScore; }
    /// Stores, writes and saves the score only when it beats the best one.
    void SetBestScore(int32_t bestScore);

private:
    int32_t m_BestScore = 0;
};

}  // namespace tervane
