#pragma once

#include "engine/core/Object.h"
#include "framework/entity/EntityGroupSettings.h"

#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace framework {

class EntityLogic;

/// A named set of entities with its own pool of hidden instances. Owned by the EntityManager, which
/// creates groups with AddEntityGroup and keeps them for its whole life.
class EntityGroup {
public:
    /// The name given at creation.
    const std::string& GetName() const { return m_Settings.name; }

    /// Real seconds between releases of unused hidden instances.
    float GetInstanceAutoReleaseInterval() const { return m_Settings.instanceAutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_Settings.instanceAutoReleaseInterval = seconds; }

    /// Hidden instances kept at most after a release; the oldest beyond it are destroyed.
    int GetInstanceCapacity() const { return m_Settings.instanceCapacity; }
    void SetInstanceCapacity(int capacity) { m_Settings.instanceCapacity = capacity; }

    /// Real seconds a hidden instance may stay unused before a release destroys it.
    float GetInstanceExpireTime() const { return m_Settings.instanceExpireTime; }
    void SetInstanceExpireTime(float seconds) { m_Settings.instanceExpireTime = seconds; }

    /// The group's priority, kept for the game.
    int GetPriority() const { return m_Settings.priority; }
    void SetPriority(int priority) { m_Settings.priority = priority; }

    /// Shown entities of this group.
    int GetEntityCount() const { return m_EntityCount; }

    /// Hidden instances waiting in the pool.
    int GetPooledInstanceCount() const;

    /// The object in the persistent scene under which hidden instances wait; null until the first
    /// instance is parked (or after something destroyed it; it is then made again).
    engine::Transform* GetInstanceRoot() const;

private:
    friend class EntityManager;

    struct PooledInstance {
        std::string assetName;
        std::type_index logicType;
        engine::Handle<EntityLogic> logic;
        double hiddenAt = 0.0;  // the manager's real clock
    };

    explicit EntityGroup(const EntityGroupSettings& settings) : m_Settings(settings) {}

    EntityGroupSettings m_Settings;
    int m_EntityCount = 0;
    float m_SinceRelease = 0.0f;
    std::vector<PooledInstance> m_Pool;  // in the order they were hidden
    engine::Handle<engine::GameObject> m_Root;
};

}  // namespace framework
