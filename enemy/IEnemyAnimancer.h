#pragma once

namespace engine {
class GameObject;
}

namespace tervane {

/// The clips an enemy asks of an animation driver (the rider's, the soldier's or the horse's).
/// Implemented by the character animation driver that sits on the enemy's "CharacterAnimancer" or
/// "HorseAnimancer" child.
class IEnemyAnimancer {
public:
    virtual ~IEnemyAnimancer() = default;

    /// Binds the driver to the animation of a model that has just been attached.
    virtual void Init(engine::GameObject& model) = 0;
    virtual void PlayIdle() = 0;
    virtual void PlayRun() = 0;
    /// Struck and lifted onto the rider's lance.
    virtual void PlayBePick() = 0;
    /// Lying on the ground (thrown off, or the leader's horse when its rider is struck).
    virtual void PlayDeathOnGround() = 0;
};

}  // namespace tervane
