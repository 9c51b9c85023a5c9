#pragma once

// Internal to the physics implementation: the records behind the ids and the Bullet objects they
// own. Nothing outside engine/physics includes this.

#include "engine/physics/ColliderSettings.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBodySettings.h"
#include "engine/physics/SlotTable.h"
#include "engine/physics/TriggerEvent.h"
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// What a Bullet object's user index says it is; the second user index holds the slot.
enum class PhysicsObjectKind : int { None = 0, Body = 1, Collider = 2 };

/// One collider. Solid colliders of a body are children of the body's compound shape and have no
/// object of their own; static colliders and every trigger have their own collision object.
struct ColliderRecord {
    ColliderId Id;
    BodyId Body;  // null: static
    ColliderSettings Settings;
    PhysicsPose LocalPose;
    bool Enabled = true;
    std::unique_ptr<btConvexShape> Shape;
    std::unique_ptr<btCollisionObject> Object;  // static and trigger colliders only
    bool InWorld = false;

    bool HasOwnObject() const { return Body.IsNull() || Settings.IsTrigger; }
};

/// One rigid body with the compound of its enabled solid colliders.
struct BodyRecord {
    BodyId Id;
    RigidBodySettings Settings;
    bool Enabled = true;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Rigid;
    bool InWorld = false;               // in Bullet's world; an enabled kinematic body without solids is not
    std::vector<ColliderId> Colliders;  // every attached collider, in the order added
    std::vector<ColliderId> CompoundChildren;  // collider of each compound child index
    uint32_t SolidLayers = 0;                  // layer bits of the compound's children
    std::optional<glm::vec3> PendingPosition;
    std::optional<glm::quat> PendingRotation;
};

/// Decides which pairs Bullet's broad phase keeps: those for contact solving and those the trigger
/// pass may report.
class ContactPairFilter : public btOverlapFilterCallback {
public:
    explicit ContactPairFilter(const PhysicsWorld::Impl& world) : m_World(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsWorld::Impl& m_World;
};

struct PhysicsWorld::Impl {
    Impl(const PhysicsWorldSettings& settings);
    ~Impl();

    // Members die in reverse order: the filter and the world (which point at the records'
    // objects) before the Bullet services they use, the records last.
    SlotTable<BodyId, BodyRecord> Bodies;
    SlotTable<ColliderId, ColliderRecord> Colliders;
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    ContactPairFilter PairFilter{*this};

    glm::vec3 Gravity;
    LayerCollisionMatrix Layers;
    TriggerTracker Triggers;
    std::vector<TriggerEvent> PendingEvents;

    // --- lookups ---
    BodyRecord* FindBody(BodyId id, const char* operation) const;
    ColliderRecord* FindCollider(ColliderId id, const char* operation) const;
    /// The collider behind a Bullet object and, for a body's compound, the child index.
    ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) const;
    BodyRecord* BodyOf(const btCollisionObject* object) const;
    /// Takes part in simulation, triggers and queries: enabled, and on an enabled body if any.
    bool IsActive(const ColliderRecord& collider) const;

    // --- keeping Bullet in step with the records ---
    /// Rebuilds the body's compound and mass properties and puts it in or out of the world.
    void RebuildBody(BodyRecord& body);
    void ApplyMassProperties(BodyRecord& body);
    void ApplyGravity(BodyRecord& body);
    /// Creates the collider's shape and, for static and trigger colliders, its object (not yet in the world).
    void MakeBulletParts(ColliderRecord& collider);
    /// Puts a static or trigger collider's object in or out of the world and places it.
    void SyncColliderObject(ColliderRecord& collider);
    /// Places the trigger objects of a body at the body's current pose; with `refreshBounds` their
    /// broad-phase bounds follow at once (otherwise the next bounds pass brings them along).
    void SyncBodyTriggers(const BodyRecord& body, bool refreshBounds = true);
    btTransform ColliderWorldTransform(const ColliderRecord& collider) const;
    /// Reports exits for the collider's overlaps.
    void ForgetOverlaps(const ColliderRecord& collider);
    /// Drops stale broad-phase pairs after a change the pair filter depends on.
    void RefreshPairs(btCollisionObject& object);
    /// The broad-phase group (the object's layer bits) and mask (the layers those meet) of an object.
    std::pair<int, int> ProxyFilter(const btCollisionObject& object) const;

    // --- stepping and queries (PhysicsWorldQueries.cpp) ---
    /// The trigger collider behind a broad-phase object, or null when it is not a trigger's own object.
    ColliderRecord* TriggerOf(const btCollisionObject* object) const;
    /// Whether a broad-phase pair with a trigger on at least one side could ever report.
    bool MayReportTrigger(const btCollisionObject* object0, const btCollisionObject* object1) const;
    /// Runs the narrow phase on every trigger pair of the broad phase and turns the overlaps into
    /// enter and exit events.
    void DetectTriggers();
    /// Colliders overlapping a convex shape placed at the transform.
    std::vector<ColliderRecord*> Overlapping(const btConvexShape& shape, const btTransform& transform,
                                             uint32_t layerMask, bool includeTriggers);
    bool PassesQuery(const ColliderRecord& collider, uint32_t layerMask, bool includeTriggers) const;
    /// Whether a broad-phase object may hold colliders that pass the query.
    bool MayPassQuery(const btCollisionObject* object, uint32_t layerMask, bool includeTriggers) const;
};

}  // namespace engine
