#pragma once

#include "entity/EntityData.h"
#include "player/ActorState.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace tervane {

class CharacterAnimancer;
class CharacterFeed;
class Enemy;
class PlayerCamera;
class PlayerCombat;
class PlayerEvent;
class PlayerFsm;
class PlayerMove;
class PlayerTrigger;

/// The rider's record: requested and current state, the collaborators the player works through,
/// the steering factors, the enemies carried on the lance and the follow camera's target distance.
/// The four plain collaborators (move, fsm, combat, trigger) are owned here; the component
/// references point into the player's own hierarchy and live as long as its instance.
class PlayerData : public EntityData {
public:
    /// Starts with an empty pick list; every other field is filled when the player is shown.
    PlayerData(int32_t entityId, int32_t typeId);
    ~PlayerData() override;

    ActorState TargetState() const { return targetState; }
    void SetTargetState(ActorState state) { targetState = state; }
    ActorState CurrentFsmState() const { return currentFsmState; }
    void SetCurrentFsmState(ActorState state) { currentFsmState = state; }

    CharacterFeed* Feed() const { return feed; }
    void SetFeed(CharacterFeed* value) { feed = value; }
    PlayerMove* Move() const { return move.get(); }
    void SetMove(std::unique_ptr<PlayerMove> value);
    PlayerFsm* Fsm() const { return fsm.get(); }
    void SetFsm(std::unique_ptr<PlayerFsm> value);
    PlayerCombat* Combat() const { return combat.get(); }
    void SetCombat(std::unique_ptr<PlayerCombat> value);
    PlayerTrigger* Trigger() const { return trigger.get(); }
    void SetTrigger(std::unique_ptr<PlayerTrigger> value);
    PlayerEvent* Events() const { return events; }
    void SetEvents(PlayerEvent* value) { events = value; }
    PlayerCamera* Camera() const { return camera; }
    void SetCamera(PlayerCamera* value) { camera = value; }
    tervane::CharacterAnimancer* CharacterAnimancer() const { return characterAnimancer; }
    void SetCharacterAnimancer(tervane::CharacterAnimancer* value) { characterAnimancer = value; }
    tervane::CharacterAnimancer* HorseAnimancer() const { return horseAnimancer; }
    void SetHorseAnimancer(tervane::CharacterAnimancer* value) { horseAnimancer = value; }
    /// Optional preset of the carry point; null unless set here.
    engine::Transform* WeaponCarryCharacterPoint() const { return weaponCarryCharacterPoint; }
    void SetWeaponCarryCharacterPoint(engine::Transform* value) { weaponCarryCharacterPoint = value; }

    /// Forward-speed factor (0, 0.7 or 1), set by the states.
    float MoveParam() const { return moveParam; }
    void SetMoveParam(float value) { moveParam = value; }
    /// Turning factor (0, 0.7 or 1), set by the states.
    float RotateParam() const { return rotateParam; }
    void SetRotateParam(float value) { rotateParam = value; }

    /// The enemies carried on the lance, in the order they were struck.
    std::vector<Enemy*>& PickGroup() { return pickGroup; }
    const std::vector<Enemy*>& PickGroup() const { return pickGroup; }
    void SetPickGroup(std::vector<Enemy*> value) { pickGroup = std::move(value); }

    /// Target distance of the follow camera from the rider; 90 after show.
    float BaseFov() const { return baseFov; }
    void SetBaseFov(float value) { baseFov = value; }

private:
    ActorState targetState = ActorState::None;
    ActorState currentFsmState = ActorState::None;
    CharacterFeed* feed = nullptr;
    std::unique_ptr<PlayerMove> move;
    std::unique_ptr<PlayerFsm> fsm;
    std::unique_ptr<PlayerCombat> combat;
    std::unique_ptr<PlayerTrigger> trigger;
    PlayerEvent* events = nullptr;
    PlayerCamera* camera = nullptr;
    tervane::CharacterAnimancer* characterAnimancer = nullptr;
    tervane::CharacterAnimancer* horseAnimancer = nullptr;
    engine::Transform* weaponCarryCharacterPoint = nullptr;
    float moveParam = 0.0f;
    float rotateParam = 0.0f;
    std::vector<Enemy*> pickGroup;
    float baseFov = 0.0f;
};

}  // namespace tervane
