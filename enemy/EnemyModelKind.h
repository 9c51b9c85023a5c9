#pragma once

#include "framework/entity/EntityLogic.h"

namespace tervane {

/// Tells the models attached to an enemy apart by their entity-table rows: 101xx are character
/// (rider or soldier) models, 102xx horse models.
class EnemyModelKind {
public:
    EnemyModelKind() = delete;

    static bool IsCharacterModel(const framework::EntityLogic* child);
    static bool IsHorseModel(const framework::EntityLogic* child);
};

}  // namespace tervane
