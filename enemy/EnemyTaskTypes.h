#pragma once

namespace engine::bt {
class TaskRegistry;
}

namespace tervane {

/// Adds the game's own behaviour-tree tasks ("CampNavMeshGroupMovement", "CampLeaderFollow") to a
/// registry, so that tree assets can name them.
class EnemyTaskTypes {
public:
    EnemyTaskTypes() = delete;

    static void Register(engine::bt::TaskRegistry& registry);
};

}  // namespace tervane
