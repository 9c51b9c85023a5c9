#pragma once

#include "enemy/CampNavMeshGroupMovement.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
namespace engine::bt {
class IMover;
}

namespace tervane {

class EnemyHorseman;

/// Keeps a camp's squad trailing its leader: each soldier heads for a point behind the leader,
/// pushed apart from its neighbours, and steps aside when the leader comes straight at it. Never
/// finishes by itself.
class CampLeaderFollow : public CampNavMeshGroupMovement {
public:
    void DeclareFields(engine::bt::TaskFields& fields) override;
    void OnReset() override;

    /// Caches the leader and steers `agents`; OnStart calls it with the camp of the tree's object.
    void StartFollowing(EnemyHorseman* horseman, std::vector<EnemyInfantry*>* agents);
    /// Sends every soldier to its destination for this tick.
    void AssignDestinations();

    /// The leader's position plus `leaderBehindDistance` against its agent's velocity (the position
    /// itself while the leader stands still).
    glm::vec3 LeaderBehindPosition() const;
    /// True when leader and soldier face each other within about 60 degrees (dot below -0.5).
    bool LeaderLookingAtAgent(int agentIndex) const;
    /// A push of `separationDistance` away from the neighbours' average offset; zero without any.
    glm::vec3 DetermineSeparation(int agentIndex) const;

protected:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    engine::Transform* SoldierTransform(int index) const;

    engine::bt::SharedFloat neighborDistance{10.0f};
    engine::bt::SharedFloat leaderBehindDistance{2.0f};
    engine::bt::SharedFloat separationDistance{2.0f};
    engine::bt::SharedFloat aheadDistance{2.0f};
    engine::bt::SharedGameObject leader;
    engine::Handle<engine::Transform> leaderTransform;
    engine::bt::IMover* leaderAgent = nullptr;
};

}  // namespace tervane
