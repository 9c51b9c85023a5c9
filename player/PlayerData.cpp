/*
 * Holds the out-of-line parts of the rider's record, whose setters take over the collaborators and
 * destroy any they replace.
 */
#include "player/PlayerData.h"

#include "player/PlayerCombat.h"
#include "player/PlayerFsm.h"
#include "player/PlayerMove.h"
#include "player/PlayerTrigger.h"

namespace tervane {

PlayerData::PlayerData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {}

// Defined here because destroying the owned collaborators needs their full types, which the header
// only forward-declares.
PlayerData::~PlayerData() = default;

void PlayerData::SetMove(std::unique_ptr<PlayerMove> value) {
    move = std::move(value);
}

void PlayerData::SetFsm(std::unique_ptr<PlayerFsm> value) {
    fsm = std::move(value);
}

void PlayerData::SetCombat(std::unique_ptr<PlayerCombat> value) {
    combat = std::move(value);
}

void PlayerData::SetTrigger(std::unique_ptr<PlayerTrigger> value) {
    trigger = std::move(value);
}

}  // namespace tervane
