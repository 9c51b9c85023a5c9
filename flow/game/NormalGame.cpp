/*
 * Prepares a level by running the base initialisation, then having the game component create the
 * player before the camps.
 */
#include "flow/game/NormalGame.h"

#include "flow/GameComponent.h"
#include "flow/GameEntry.h"

namespace tervane {

void NormalGame::Initialize() {
    GameBase::Initialize();
    CreateCharacter();
    CreateEnemyCamp();
}

void NormalGame::CreateCharacter() {
    GameEntry::Game()->CreateCharacter();
}

void NormalGame::CreateEnemyCamp() {
    GameEntry::Game()->CreateCamp();
}

}  // namespace tervane
