#pragma once

#include "enemy/IEnemyAnimancer.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/ClipEntry.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class AnimationPlayer;
}

namespace tervane {

/// A character's animation driver: knows the eight clips of one animated model (horse, rider or
/// soldier) and plays them on that model's animation player once the model has attached. It is
/// also the driver an enemy asks for its clips.
class CharacterAnimancer final : public engine::Behaviour, public IEnemyAnimancer {
public:
    /// Folder of the clip assets named by the entries ("<folder><clip>.clip.json").
    static constexpr const char* ClipAssetFolder = "Assets/GameMain/Resources_Release/Animations/";

    /// True once `Init` gave it a (still living) animation player.
    bool IsReady() const;
    /// Takes the model's animation player and starts the idle clip.
    void Init(engine::AnimationPlayer* animancer);
    /// Takes the first animation player on `model` or below it (a model without one leaves the
    /// driver not ready) and starts the idle clip.
    void Init(engine::GameObject& model) override;
    /// The animation player given to `Init`, or null.
    engine::AnimationPlayer* Animancer() const { return animancer.Get(); }
    /// Plays the entry with its own fades; an empty entry, or a driver that is not ready, plays nothing.
    void Play(const engine::ClipEntry& entry);

    void PlayIdle() override { Play(idle); }
    void PlayRun() override { Play(run); }
    void PlayDash() { Play(dash); }
    void PlayAttack() { Play(attack); }
    void PlayBeHit() { Play(beHit); }
    void PlayBePick() override { Play(bePick); }
    void PlayDeathOnGround() override { Play(deathOnGround); }
    void PlayThrowOff() { Play(throwOff); }

    // The entries as the asset sets them; empty by default.
    engine::ClipEntry idle;
    engine::ClipEntry run;
    engine::ClipEntry dash;
    engine::ClipEntry attack;
    engine::ClipEntry beHit;
    engine::ClipEntry bePick;
    engine::ClipEntry deathOnGround;
    engine::ClipEntry throwOff;

private:
    engine::Handle<engine::AnimationPlayer> animancer;
};

}  // namespace tervane
