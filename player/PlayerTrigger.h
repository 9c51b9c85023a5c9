#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace tervane {

class Player;

/// Handles colliders entering the rider's body trigger: an enemy body asks for the attack state.
/// Owned by the player's record.
class PlayerTrigger {
public:
    void Init(Player* player);
    /// Called for every collider that enters the rider's trigger.
    void TriggerEnter(engine::Component* other);
    /// True when the last entered object carries an output marker.
    bool IsTriggerWithOutput() const;
    void CheckOutput();
    /// Requests `Attack`; the enemy itself is not used.
    void TriggerEnemy(engine::GameObject* enemy);

private:
    Player* player = nullptr;
    engine::GameObject* triggerObj = nullptr;
};

}  // namespace tervane
