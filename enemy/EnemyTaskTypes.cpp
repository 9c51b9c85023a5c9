/*
 * Ties each task class to the string a registry knows it by; tree assets must use exactly these
 * strings.
 */
#include "enemy/EnemyTaskTypes.h"

#include "enemy/CampLeaderFollow.h"
#include "enemy/CampNavMeshGroupMovement.h"
#include "engine/behavior/TaskRegistry.h"

namespace tervane {

void EnemyTaskTypes::Register(engine::bt::TaskRegistry& registry) {
    registry.Register<CampNavMeshGroupMovement>("CampNavMeshGroupMovement");
    registry.Register<CampLeaderFollow>("CampLeaderFollow");
}

}  // namespace tervane
