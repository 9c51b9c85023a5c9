/*
 * Raises the best score: a score above the held one replaces it, then goes to the settings store
 * and is saved at once.
 */
#include "flow/ScoreComponent.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/SettingComponent.h"

namespace tervane {

void ScoreComponent::SetBestScore(int32_t bestScore) {
    if (bestScore <= m_BestScore) {
        return;
    }
    m_BestScore = bestScore;
    GameEntry::Setting()->SetInt(Constant::Setting::BestScore, m_BestScore);
    SaveSettings("a new best score");
}

}  // namespace tervane
