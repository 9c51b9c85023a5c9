#pragma once

#include "flow/game/GameBase.h"

namespace tervane {

/// The only game mode: one player and five enemy camps per level.
class NormalGame final : public GameBase {
public:
    tervane::GameMode GameMode() const override { return GameMode::Normal; }
    /// The base initialisation, then the player and the camps.
    void Initialize() override;

private:
    void CreateCharacter();
    void CreateEnemyCamp();
};

}  // namespace tervane
