#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// Teaches the controls once: on the first level of a first start, every start of the level opens
/// the hint form (51) until the rider's first dash, which closes it for the rest of the run.
class TutorialComponent final : public engine::Behaviour {
public:
    /// `firstStart`: the launch found no saved progress.
    explicit TutorialComponent(bool firstStart) : m_FirstStart(firstStart) {}

    /// True once the rider has dashed with the hint up (or the hint is not due in this run).
    bool IsDone() const { return m_Done || !m_FirstStart; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStart(const void* sender, const framework::GameEventArgs& args);

    bool m_FirstStart;
    bool m_Done = false;
    bool m_Watching = false;
    bool m_ClosePending = false;
    uint64_t m_GameStartSubscription = 0;
};

}  // namespace tervane
