#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <string>

namespace engine {
class Time;
}

namespace framework {

/// The framework base: the game speed (the engine's time scale) and the editor flags. The game
/// ships in package resource mode, so the editor resource mode is always off.
class BaseComponent final : public GameFrameworkComponent {
public:
    explicit BaseComponent(engine::Time& time) : m_Time(time) {}

    /// The game speed; 1 is normal, 0 paused.
    float GameSpeed() const;
    /// Sets the game speed; a negative speed is stored as 0.
    void SetGameSpeed(float speed);
    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();
    bool IsGamePaused() const;
    bool IsNormalGameSpeed() const;

    /// Whether resources come from the editor's asset folders; never in a built game.
    bool EditorResourceMode() const { return false; }
    /// The language chosen in the editor; empty when none is chosen.
    const std::string& EditorLanguage() const { return m_EditorLanguage; }

private:
    engine::Time& m_Time;
    float m_SpeedBeforePause = 1.0f;
    std::string m_EditorLanguage;
};

}  // namespace framework
