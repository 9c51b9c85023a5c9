#pragma once

#include "enemy/Enemy.h"

namespace tervane {

/// A foot soldier: keeps its place in its camp's formation until the leader dies, then acts on its
/// own behaviour tree against the rider.
class EnemyInfantry : public Enemy {
public:
    static constexpr int32_t CharacterModelTypeId = 10103;

    /// Base run feedback, then the soldier's run clip.
    void Run() override;
    /// Runs only: the soldier keeps following its queue point.
    void Play() override;
    /// Starts the tree against the rider and stops following the queue point.
    void Free() override;
    /// Follows `queuePoint` exactly (no offset, no extra turn); a null point leaves it standing.
    void ForceFollow(engine::Transform* queuePoint);
    /// True once shown: the soldier belongs to a camp's squad.
    bool IsBelongGroup() const { return isBelongGroup; }

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    /// A struck soldier leaves its camp's squad at once.
    void OnStruck() override;

private:
    bool isBelongGroup = false;
};

}  // namespace tervane
