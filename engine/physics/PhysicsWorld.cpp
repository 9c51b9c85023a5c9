/*
 * Runs rigid bodies, colliders and triggers on a Bullet world, where callers hold ids and the
 * records behind them own the Bullet objects. The solid colliders of a body become children of one
 * compound shape, while triggers and static colliders have collision objects of their own.
 * RebuildBody brings a compound up to date after a change, and SyncColliderObject does the same
 * for a separate object. Step applies requested moves and drag, advances Bullet, brings the
 * triggers along and then detects overlaps. Objects must leave Bullet's world before their shapes
 * or records are destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Bullet multiplies the frictions of two surfaces; this per-surface value makes two default
// surfaces meet with a friction of 0.6, the usual default for game physics.
constexpr btScalar SurfaceFriction = 0.7745967f;  // sqrt(0.6)

// Inertia of a body without solid colliders: that of a 1 kg ball of radius 0.5 m, scaled by mass.
constexpr float FallbackInertiaPerKilogram = 0.1f;

// Lowest mass accepted for a body. It has to stay above zero because Bullet treats a mass of zero
// as static.
constexpr float MinMass = 1e-4f;

// How far ahead, in half sizes of an object's bounds, the broad phase stretches them in the
// direction it moves. An object that stays inside its stretched bounds is not looked up against the
// others again, which in a walking crowd would otherwise happen for everyone on every step.
constexpr btScalar BroadphasePrediction = 0.5f;

// Per-axis multipliers for Bullet, where 0 cancels an axis and 1 leaves it alone. Freezing only y
// gives (1, 0, 1), which turns a velocity of (3, -2, 5) into (3, 0, 5).
btVector3 AxisFactors(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1);
}

// Zero and negative masses fail the lower bound, and NaN and infinity fail the finite test. A tiny
// positive mass such as 0.00001 is raised to MinMass as well.
float RepairMass(float mass) {
    if (!std::isfinite(mass) || mass < MinMass) {
        spdlog::warn("RigidBodySettings.Mass: {} is not a positive mass; using {}", mass, MinMass);
        return MinMass;
    }
    return mass;
}

// With drag at 0 or more, the divisor 1 + dt * drag in Step is at least 1, so drag cannot speed a
// body up or cause a division by zero.
float RepairDrag(float drag, const char* field) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        spdlog::warn("RigidBodySettings.{}: {} is not a non-negative drag; using 0", field, drag);
        return 0.0f;
    }
    return drag;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Also rejects a quaternion too short to give a direction: its squared length must exceed 1e-12,
// that is a length above 1e-6. Unit length is not required, since the conversion to Bullet
// normalises.
bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           glm::dot(q, q) > 1e-12f;
}

// Stores the record's kind and slot in the object's two user integers, from which ColliderOf and
// BodyOf find the record again. The generation is not stored, so the tag is good only while that
// record occupies the slot.
void SetObjectTag(btCollisionObject& object, PhysicsObjectKind kind, uint32_t index) {
    object.setUserIndex(static_cast<int>(kind));
    object.setUserIndex2(static_cast<int>(index));
}

// Only trigger objects carry CF_NO_CONTACT_RESPONSE. Their pairs stay in the broad phase for the
// trigger pass after the step; running the narrow phase on them inside the step would be wasted.
void ContactsOnlyNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!object0->hasContactResponse() || !object1->hasContactResponse()) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// --- Impl ------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsWorldSettings& settings) : Gravity(settings.Gravity) {
    // An installed callback replaces Bullet's own group and mask test for new pairs.
    World.getPairCache()->setOverlapFilterCallback(&PairFilter);
    Dispatcher.setNearCallback(ContactsOnlyNearCallback);
    Broadphase.setVelocityPrediction(BroadphasePrediction);
    World.setGravity(ToBullet(Gravity));
    // The step's own bounds pass must move every object, whatever its activation: the trigger
    // objects and kinematic bodies placed before the step leave their bounds to it.
    World.setForceUpdateAllAabbs(true);
}

PhysicsWorld::Impl::~Impl() {
    // Runs from the back because each removal shrinks the array; the indices still to be visited
    // stay valid.
    for (int i = World.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = World.getCollisionObjectArray()[i];
        // removeRigidBody also takes the body off the dynamics world's own list of bodies.
        if (btRigidBody* rigid = btRigidBody::upcast(object)) {
            World.removeRigidBody(rigid);
        } else {
            World.removeCollisionObject(object);
        }
    }
    // Leaves the pair cache without a pointer to the filter while the members are being destroyed.
    World.getPairCache()->setOverlapFilterCallback(nullptr);
}

// A null `operation` makes the lookup silent. RemoveBody uses that, since removing a body twice is
// allowed; other callers pass their name for the warning.
BodyRecord* PhysicsWorld::Impl::FindBody(BodyId id, const char* operation) const {
    BodyRecord* body = Bodies.Find(id);
    if (body == nullptr && operation != nullptr) {
        spdlog::warn("PhysicsWorld::{}: body {}:{} does not exist (removed, or never created)", operation,
                     id.Index, id.Generation);
    }
    return body;
}

// Follows the same rule as FindBody: null `operation`, no warning.
ColliderRecord* PhysicsWorld::Impl::FindCollider(ColliderId id, const char* operation) const {
    ColliderRecord* collider = Colliders.Find(id);
    if (collider == nullptr && operation != nullptr) {
        spdlog::warn("PhysicsWorld::{}: collider {}:{} does not exist (removed, or never created)", operation,
                     id.Index, id.Generation);
    }
    return collider;
}

// Finds the collider behind a Bullet object. A collider's object names its own slot, while for a
// body the child index selects from CompoundChildren, which RebuildBody fills in the order of the
// compound's shapes. With children A and B, index 1 gives B, and -1 or 2 gives null.
ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const auto kind = static_cast<PhysicsObjectKind>(object->getUserIndex());
    const auto slot = static_cast<uint32_t>(object->getUserIndex2());
    if (kind == PhysicsObjectKind::Collider) {
        return Colliders.AtIndex(slot);
    }
    if (kind == PhysicsObjectKind::Body) {
        const BodyRecord* body = Bodies.AtIndex(slot);
        if (body == nullptr || childIndex < 0 ||
            childIndex >= static_cast<int>(body->CompoundChildren.size())) {
            return nullptr;
        }
        return Colliders.Find(body->CompoundChildren[childIndex]);
    }
    return nullptr;
}

// Null for anything not tagged as a body, which lets ProxyFilter tell the two kinds of object
// apart.
BodyRecord* PhysicsWorld::Impl::BodyOf(const btCollisionObject* object) const {
    if (static_cast<PhysicsObjectKind>(object->getUserIndex()) != PhysicsObjectKind::Body) {
        return nullptr;
    }
    return Bodies.AtIndex(static_cast<uint32_t>(object->getUserIndex2()));
}

// The collider's flag and its body's flag are separate and both must be set. Enabling a body again
// therefore does not bring back a collider that was disabled on its own.
bool PhysicsWorld::Impl::IsActive(const ColliderRecord& collider) const {
    if (!collider.Enabled) {
        return false;
    }
    if (collider.Body.IsNull()) {
        return true;
    }
    const BodyRecord* body = Bodies.Find(collider.Body);
    return body != nullptr && body->Enabled;
}

// Where the shape itself sits, centre offset included. The offset is turned by the local rotation:
// a local pose at (1, 0, 0) turned 90 degrees about Y, with centre (0, 0, 2), puts the shape at
// (3, 0, 0) in the parent's frame. Without a body the local pose is already in world space.
btTransform PhysicsWorld::Impl::ColliderWorldTransform(const ColliderRecord& collider) const {
    const btTransform local = ToBullet(collider.LocalPose) *
                              btTransform(btQuaternion::getIdentity(), ToBullet(collider.Settings.Center));
    if (const BodyRecord* body = Bodies.Find(collider.Body)) {
        return body->Rigid->getWorldTransform() * local;
    }
    return local;
}

// Bodies ignore the world's gravity, so this has to run whenever UseGravity, the kinematic state
// or the gravity changes. Bullet turns the acceleration into a force using the mass it holds at
// that moment, which is why ApplyMassProperties calls this after setting the mass.
void PhysicsWorld::Impl::ApplyGravity(BodyRecord& body) {
    const bool falls = body.Settings.UseGravity && !body.Settings.IsKinematic;
    body.Rigid->setGravity(falls ? ToBullet(Gravity) : btVector3(0, 0, 0));
}

// Reads the compound to work out the inertia, so the compound must be filled before the call. A
// kinematic body gets zero mass, which keeps contacts from pushing it.
void PhysicsWorld::Impl::ApplyMassProperties(BodyRecord& body) {
    btRigidBody& rigid = *body.Rigid;
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.Settings.IsKinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const btScalar mass = body.Settings.Mass;
        btVector3 inertia(0, 0, 0);
        if (body.Compound->getNumChildShapes() > 0) {
            body.Compound->calculateLocalInertia(mass, inertia);
        } else {
            // A solid ball has an inertia of 0.4 * mass * radius squared, so 0.4 * 0.25 gives 0.1
            // per kilogram. A body of mass 5 gets 0.5 about each axis.
            inertia.setValue(1, 1, 1);
            inertia *= FallbackInertiaPerKilogram * mass;
        }
        rigid.setMassProps(mass, inertia);
    }
    // setMassProps marks a massless body static; kinematic bodies must stay movable.
    rigid.setCollisionFlags(flags);
    // Derives the world-space inertia from the local one just set and the body's current rotation.
    rigid.updateInertiaTensor();
    rigid.setLinearFactor(AxisFactors(body.Settings.Constraints.FreezePosition));
    rigid.setAngularFactor(AxisFactors(body.Settings.Constraints.FreezeRotation));
    ApplyGravity(body);
}

// Gathers the enabled solid colliders into a new compound and derives the child list, layer bits,
// mass properties and presence in the world from them. Call it after a change to a solid collider,
// to Enabled or to IsKinematic, with the new values already stored in the records.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& body) {
    // Bullet caches pairs and mass properties per object, so the body leaves the world while its
    // shape changes and comes back as if new.
    if (body.InWorld) {
        World.removeRigidBody(body.Rigid.get());
        body.InWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>();
    body.CompoundChildren.clear();
    body.SolidLayers = 0;
    for (ColliderId id : body.Colliders) {
        const ColliderRecord* collider = Colliders.Find(id);
        if (collider == nullptr || !collider->Enabled || collider->Settings.IsTrigger) {
            continue;
        }
        const btTransform child =
            ToBullet(collider->LocalPose) *
            btTransform(btQuaternion::getIdentity(), ToBullet(collider->Settings.Center));
        compound->addChildShape(child, collider->Shape.get());
        // Added in step with the shape, so that Bullet's child index is also the index into this
        // list. Skipped colliders take no place in either.
        body.CompoundChildren.push_back(id);
        // Solid colliders on layers 2 and 5 give 4 + 32 = 36.
        body.SolidLayers |= 1u << collider->Settings.Layer;
    }
    // The rigid body has to point at the new compound before the next line destroys the old one.
    body.Rigid->setCollisionShape(compound.get());
    body.Compound = std::move(compound);
    ApplyMassProperties(body);
    // A kinematic body without solid colliders meets nothing and only ever moves where it is put:
    // it stays out of Bullet's world, where each step would look its bounds up against the crowd
    // around it for nothing. Step works out its velocity as Bullet would.
    const bool meetsAnything = !body.Settings.IsKinematic || !body.CompoundChildren.empty();
    if (body.Enabled && meetsAnything) {
        const auto [group, mask] = ProxyFilter(*body.Rigid);
        World.addRigidBody(body.Rigid.get(), group, mask);
        body.InWorld = true;
    }
}

// Makes a separate object match its record: in the world exactly while active, and at the current
// transform. Insertion comes after the transform is set, so that the first bounds are computed at
// the right place. An object that stays in the world gets its bounds refreshed instead.
void PhysicsWorld::Impl::SyncColliderObject(ColliderRecord& collider) {
    if (!collider.HasOwnObject()) {
        return;
    }
    const bool wanted = IsActive(collider);
    if (collider.InWorld && !wanted) {
        World.removeCollisionObject(collider.Object.get());
        collider.InWorld = false;
    }
    collider.Object->setWorldTransform(ColliderWorldTransform(collider));
    if (!collider.InWorld && wanted) {
        const auto [group, mask] = ProxyFilter(*collider.Object);
        World.addCollisionObject(collider.Object.get(), group, mask);
        collider.InWorld = true;
    } else if (collider.InWorld) {
        World.updateSingleAabb(collider.Object.get());
    }
}

// Triggers on a body are objects of their own, which Bullet does not move along with it, so this
// must follow a change of the body's transform.
void PhysicsWorld::Impl::SyncBodyTriggers(const BodyRecord& body, bool refreshBounds) {
    for (ColliderId id : body.Colliders) {
        ColliderRecord* collider = Colliders.Find(id);
        if (collider != nullptr && collider->Settings.IsTrigger) {
            collider->Object->setWorldTransform(ColliderWorldTransform(*collider));
            // Only an object in the world has a broad phase proxy whose bounds can be updated.
            if (refreshBounds && collider->InWorld) {
                World.updateSingleAabb(collider->Object.get());
            }
        }
    }
}

// Builds the shape from the current settings and, where the collider needs one, its own object. It
// clears InWorld and destroys the former object, so the collider must already be out of the world.
// Nothing is inserted here: SyncColliderObject adds the object, or RebuildBody takes the shape
// into the compound. The id must be set too, because the tag stores its slot.
void PhysicsWorld::Impl::MakeBulletParts(ColliderRecord& collider) {
    collider.Shape = CreateColliderShape(collider.Settings);
    collider.Object.reset();
    collider.InWorld = false;
    if (!collider.HasOwnObject()) {
        return;
    }
    collider.Object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.Object;
    object.setCollisionShape(collider.Shape.get());
    object.setFriction(SurfaceFriction);
    SetObjectTag(object, PhysicsObjectKind::Collider, collider.Id.Index);
    if (collider.Settings.IsTrigger) {
        // Triggers never take part in contact solving; a trigger on a body moves with it.
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 (collider.Body.IsNull() ? btCollisionObject::CF_STATIC_OBJECT
                                                         : btCollisionObject::CF_KINEMATIC_OBJECT));
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
}

// Callers use this before a collider is disabled, removed or switched between solid and trigger,
// while its record is still in the table.
void PhysicsWorld::Impl::ForgetOverlaps(const ColliderRecord& collider) {
    Triggers.Forget(collider.Id, PendingEvents);
}

// Returns the broad phase group and mask: the object's own layer bits, and the layers they
// interact with. A body with solid colliders on layers 1 and 3 has group 2 + 8 = 10. Triggers on a
// body do not count towards the body's bits, as each has its own object and filter.
std::pair<int, int> PhysicsWorld::Impl::ProxyFilter(const btCollisionObject& object) const {
    uint32_t layers = 0;
    if (const BodyRecord* body = BodyOf(&object)) {
        layers = body->SolidLayers;
    } else if (const ColliderRecord* collider = ColliderOf(&object, -1)) {
        layers = 1u << collider->Settings.Layer;
    }
    return {static_cast<int>(layers), static_cast<int>(Layers.Partners(layers))};
}

void PhysicsWorld::Impl::RefreshPairs(btCollisionObject& object) {
    // An object outside the world has no proxy; it gets a current filter when it is added.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        const auto [group, mask] = ProxyFilter(object);
        // Written to the old proxy first, because refreshBroadphaseProxy copies group and mask
        // from it to the new one.
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        // A fresh proxy drops the old one's pairs and makes the broad phase offer them to the
        // filter again.
        World.refreshBroadphaseProxy(&object);
    }
}

// --- world -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings) : m_Impl(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl type to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

// Advances the world by dt seconds through the numbered stages below. A rejected dt returns before
// the first of them, so requested moves stay pending for the next valid step.
void PhysicsWorld::Step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) {
        spdlog::warn("PhysicsWorld::Step: dt {} is not a positive time; step skipped", dt);
        return;
    }
    Impl& impl = *m_Impl;

    // 1. Apply the moves asked for since the last step. A kinematic body keeps its previous
    //    transform as the interpolation start, from which Bullet derives its velocity.
    // 2. Apply drag to dynamic bodies (Bullet's own damping is off: its curve differs).
    for (uint32_t i = 0; i < impl.Bodies.SlotCount(); ++i) {
        BodyRecord* body = impl.Bodies.AtIndex(i);
        // A disabled body keeps its pending move, which is applied in the first step after it is
        // enabled again.
        if (body == nullptr || !body->Enabled) {
            continue;
        }
        btRigidBody& rigid = *body->Rigid;
        if (body->PendingPosition || body->PendingRotation) {
            // Starting from the current transform lets a request change only the position or only
            // the rotation and keep the other.
            btTransform target = rigid.getWorldTransform();
            if (body->PendingPosition) {
                target.setOrigin(ToBullet(*body->PendingPosition));
            }
            if (body->PendingRotation) {
                target.setRotation(ToBullet(glm::normalize(*body->PendingRotation)));
            }
            rigid.setWorldTransform(target);
            if (!body->Settings.IsKinematic) {
                // For a dynamic body both transforms jump together, so the move is a placement and
                // leaves its velocity as it was.
                rigid.setInterpolationWorldTransform(target);
            }
            body->PendingPosition.reset();
            body->PendingRotation.reset();
            // The step's own bounds pass, which sees every object, moves their bounds.
            impl.SyncBodyTriggers(*body, false);
        }
        if (!body->Settings.IsKinematic) {
            // A velocity of 10 with drag 2 and dt 0.5 is divided by 2 and becomes 5. Dividing
            // never reverses the motion, however large dt * drag gets, whereas multiplying by 1 -
            // dt * drag could.
            rigid.setLinearVelocity(rigid.getLinearVelocity() / (1.0f + dt * body->Settings.Drag));
            rigid.setAngularVelocity(rigid.getAngularVelocity() / (1.0f + dt * body->Settings.AngularDrag));
        } else if (!body->InWorld) {
            // What the step does for the kinematic bodies in Bullet's world.
            rigid.saveKinematicState(dt);
        }
    }

    // 3. One Bullet step of exactly dt: a zero substep limit turns off its fixed-step accumulator.
    impl.World.stepSimulation(dt, 0);

    // 4. Only dynamic bodies moved during the step (kinematic ones were placed before it and static
    //    colliders never move): bring their bounds and trigger objects along, then compare
    //    overlaps with those of the last step.
    for (uint32_t i = 0; i < impl.Bodies.SlotCount(); ++i) {
        const BodyRecord* body = impl.Bodies.AtIndex(i);
        if (body != nullptr && body->InWorld && !body->Settings.IsKinematic) {
            impl.World.updateSingleAabb(body->Rigid.get());
            impl.SyncBodyTriggers(*body);
        }
    }
    // Has to come last, so that overlaps are tested with the trigger objects where the step left
    // them.
    impl.DetectTriggers();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        spdlog::warn("PhysicsWorld::SetGravity: gravity is not finite; ignored");
        return;
    }
    m_Impl->Gravity = gravity;
    m_Impl->World.setGravity(ToBullet(gravity));
    // Each body carries its own gravity, so the new value must reach all of them, disabled ones
    // included. ApplyGravity keeps it at zero for those that do not fall.
    for (uint32_t i = 0; i < m_Impl->Bodies.SlotCount(); ++i) {
        if (BodyRecord* body = m_Impl->Bodies.AtIndex(i)) {
            m_Impl->ApplyGravity(*body);
        }
    }
}

glm::vec3 PhysicsWorld::GetGravity() const {
    return m_Impl->Gravity;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!LayerCollisionMatrix::IsValidLayer(a) || !LayerCollisionMatrix::IsValidLayer(b)) {
        m_Impl->Layers.Set(a, b, collide);  // logs and ignores
        return;
    }
    // An unchanged pair needs no new filtering, which saves replacing the proxy of every object.
    if (m_Impl->Layers.Get(a, b) == collide) {
        return;
    }
    m_Impl->Layers.Set(a, b, collide);
    // The broad phase filters a pair only when it first appears, for contacts and triggers alike;
    // pairs it already keeps, or dropped, must be offered to the filter again.
    btCollisionObjectArray& objects = m_Impl->World.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        m_Impl->RefreshPairs(*objects[i]);
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    return m_Impl->Layers.Get(a, b);
}

// Hands over the waiting events and leaves an empty list behind, so an event is returned only
// once.
std::vector<TriggerEvent> PhysicsWorld::ConsumeTriggerEvents() {
    return std::exchange(m_Impl->PendingEvents, {});
}

// --- bodies ----------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const RigidBodySettings& settings, const PhysicsPose& pose) {
    // The settings are repaired before Bullet sees them, and the repaired values are the ones
    // GetBodySettings returns.
    auto record = std::make_unique<BodyRecord>();
    record->Settings = settings;
    record->Settings.Mass = RepairMass(settings.Mass);
    record->Settings.Drag = RepairDrag(settings.Drag, "Drag");
    record->Settings.AngularDrag = RepairDrag(settings.AngularDrag, "AngularDrag");
    // Bullet needs a shape from the start, but colliders arrive later through AddCollider, so the
    // body begins with an empty compound.
    record->Compound = std::make_unique<btCompoundShape>();

    btRigidBody::btRigidBodyConstructionInfo info(record->Settings.Mass, nullptr, record->Compound.get());
    info.m_friction = SurfaceFriction;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    PhysicsPose start = pose;
    if (!IsFinite(start.Position) || !IsFinite(start.Rotation)) {
        spdlog::warn("PhysicsWorld::CreateBody: pose is not finite; using the origin");
        start = {};
    }
    info.m_startWorldTransform = ToBullet(start);
    record->Rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *record->Rigid;
    // The body's gravity is ours to set (UseGravity, kinematic), not the world's. This also drops
    // Bullet's default gyroscopic term, which could feed a frozen rotation axis.
    rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
    // Sleeping bodies would stop trigger reports and need waking on every change; the game's
    // scenes are small enough to keep everything awake.
    rigid.forceActivationState(DISABLE_DEACTIVATION);

    // Moving the unique_ptr into the table leaves the record at the same address, so this pointer
    // stays usable.
    BodyRecord* body = record.get();
    body->Id = m_Impl->Bodies.Insert(std::move(record));
    // The slot is known only after Insert, and the tag must be in place before RebuildBody,
    // because ProxyFilter identifies the body by it.
    SetObjectTag(rigid, PhysicsObjectKind::Body, body->Id.Index);
    m_Impl->RebuildBody(*body);
    return body->Id;
}

// Removes the body together with its colliders, whose ids become invalid too. An id that names no
// body is ignored without a warning.
void PhysicsWorld::RemoveBody(BodyId id) {
    BodyRecord* body = m_Impl->FindBody(id, nullptr);
    if (body == nullptr) {
        return;
    }
    // Everything leaves the world before anything is destroyed: the body's compound points at its
    // colliders' shapes.
    for (ColliderId colliderId : body->Colliders) {
        if (ColliderRecord* collider = m_Impl->Colliders.Find(colliderId)) {
            m_Impl->ForgetOverlaps(*collider);
            if (collider->InWorld) {
                m_Impl->World.removeCollisionObject(collider->Object.get());
                collider->InWorld = false;
            }
        }
    }
    if (body->InWorld) {
        m_Impl->World.removeRigidBody(body->Rigid.get());
        body->InWorld = false;
    }
    // The ids are moved out because erasing the body destroys the list that holds them. The body
    // is erased before its colliders, as its compound refers to their shapes.
    const std::vector<ColliderId> colliders = std::move(body->Colliders);
    m_Impl->Bodies.Erase(id);
    for (ColliderId colliderId : colliders) {
        m_Impl->Colliders.Erase(colliderId);
    }
}

// Looks in the table directly, so asking about a removed body logs nothing.
bool PhysicsWorld::IsBodyValid(BodyId id) const {
    return m_Impl->Bodies.Find(id) != nullptr;
}

// Switches the body and all its colliders while leaving the colliders' own Enabled flags alone.
void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRecord* body = m_Impl->FindBody(id, "SetBodyEnabled");
    if (body == nullptr || body->Enabled == enabled) {
        return;
    }
    if (!enabled) {
        for (ColliderId colliderId : body->Colliders) {
            if (const ColliderRecord* collider = m_Impl->Colliders.Find(colliderId)) {
                m_Impl->ForgetOverlaps(*collider);
            }
        }
    }
    // Set before the calls below because both read it: RebuildBody handles the solid shape, and
    // SyncColliderObject adds or removes the triggers.
    body->Enabled = enabled;
    m_Impl->RebuildBody(*body);
    for (ColliderId colliderId : body->Colliders) {
        if (ColliderRecord* collider = m_Impl->Colliders.Find(colliderId)) {
            m_Impl->SyncColliderObject(*collider);
        }
    }
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "IsBodyEnabled");
    return body != nullptr && body->Enabled;
}

// A copy of the settings after repair, so a mass of 0 passed in comes back as MinMass. An unknown
// id gives the defaults.
RigidBodySettings PhysicsWorld::GetBodySettings(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "GetBodySettings");
    return body != nullptr ? body->Settings : RigidBodySettings{};
}

// A target given to MovePosition or MoveRotation does not show here until Step has applied it.
PhysicsPose PhysicsWorld::GetPose(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "GetPose");
    return body != nullptr ? ToPose(body->Rigid->getWorldTransform()) : PhysicsPose{};
}

// Places the body at once instead of waiting for Step, and keeps its velocity. A pose that is not
// finite leaves the body where it was.
void PhysicsWorld::SetPose(BodyId id, const PhysicsPose& pose) {
    BodyRecord* body = m_Impl->FindBody(id, "SetPose");
    if (body == nullptr) {
        return;
    }
    if (!IsFinite(pose.Position) || !IsFinite(pose.Rotation)) {
        spdlog::warn("PhysicsWorld::SetPose: pose of body {}:{} is not finite; ignored", id.Index,
                     id.Generation);
        return;
    }
    const btTransform transform = ToBullet(pose);
    btRigidBody& rigid = *body->Rigid;
    rigid.setWorldTransform(transform);
    // Same start and end for the step's interpolation: a placement, not a motion.
    rigid.setInterpolationWorldTransform(transform);
    // Moves requested earlier are dropped; otherwise the next step would carry the body away from
    // the pose just set.
    body->PendingPosition.reset();
    body->PendingRotation.reset();
    if (body->InWorld) {
        m_Impl->World.updateSingleAabb(&rigid);
    }
    m_Impl->SyncBodyTriggers(*body);
}

// Only records the target, so of several calls before a step the last one counts. For a kinematic
// body the distance becomes a velocity: 0.1 m in a step of 0.02 s is 5 m/s.
void PhysicsWorld::MovePosition(BodyId id, const glm::vec3& position) {
    BodyRecord* body = m_Impl->FindBody(id, "MovePosition");
    if (body == nullptr) {
        return;
    }
    if (!IsFinite(position)) {
        spdlog::warn("PhysicsWorld::MovePosition: position of body {}:{} is not finite; ignored", id.Index,
                     id.Generation);
        return;
    }
    body->PendingPosition = position;
}

// Kept apart from the pending position, so both can be requested for the same step. The length of
// the quaternion does not matter, as Step normalises it.
void PhysicsWorld::MoveRotation(BodyId id, const glm::quat& rotation) {
    BodyRecord* body = m_Impl->FindBody(id, "MoveRotation");
    if (body == nullptr) {
        return;
    }
    if (!IsFinite(rotation)) {
        spdlog::warn("PhysicsWorld::MoveRotation: rotation of body {}:{} is not finite; ignored", id.Index,
                     id.Generation);
        return;
    }
    body->PendingRotation = rotation;
}

glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "GetVelocity");
    return body != nullptr ? ToGlm(body->Rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

// Has no effect on a kinematic body, whose velocity follows from its moves.
void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& velocity) {
    BodyRecord* body = m_Impl->FindBody(id, "SetVelocity");
    if (body == nullptr || body->Settings.IsKinematic) {
        return;
    }
    if (!IsFinite(velocity)) {
        spdlog::warn("PhysicsWorld::SetVelocity: velocity of body {}:{} is not finite; ignored", id.Index,
                     id.Generation);
        return;
    }
    // The factor removes frozen axes: with x frozen, (4, 1, 0) is stored as (0, 1, 0).
    body->Rigid->setLinearVelocity(ToBullet(velocity) * body->Rigid->getLinearFactor());
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "GetAngularVelocity");
    return body != nullptr ? ToGlm(body->Rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

// Follows the rules of SetVelocity, using the rotation constraints. The frozen axes are those of
// the world, not the body's own.
void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& angularVelocity) {
    BodyRecord* body = m_Impl->FindBody(id, "SetAngularVelocity");
    if (body == nullptr || body->Settings.IsKinematic) {
        return;
    }
    if (!IsFinite(angularVelocity)) {
        spdlog::warn(
            "PhysicsWorld::SetAngularVelocity: angular velocity of body {}:{} is not finite; ignored",
            id.Index, id.Generation);
        return;
    }
    body->Rigid->setAngularVelocity(ToBullet(angularVelocity) * body->Rigid->getAngularFactor());
}

// The body starts its new mode at rest. Asking for the mode it already has returns early and keeps
// its velocity.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRecord* body = m_Impl->FindBody(id, "SetKinematic");
    if (body == nullptr || body->Settings.IsKinematic == kinematic) {
        return;
    }
    body->Settings.IsKinematic = kinematic;
    btRigidBody& rigid = *body->Rigid;
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // With equal transforms, the next step finds no distance from which to derive a velocity.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    // Contact rules differ for kinematic bodies, so the broad phase must see it anew.
    m_Impl->RebuildBody(*body);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const BodyRecord* body = m_Impl->FindBody(id, "IsKinematic");
    return body != nullptr && body->Settings.IsKinematic;
}

// The flag is also stored for a kinematic body and takes effect once it becomes dynamic, when
// RebuildBody applies gravity again.
void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    if (BodyRecord* body = m_Impl->FindBody(id, "SetUseGravity")) {
        body->Settings.UseGravity = useGravity;
        m_Impl->ApplyGravity(*body);
    }
}

void PhysicsWorld::SetConstraints(BodyId id, const BodyConstraints& constraints) {
    BodyRecord* body = m_Impl->FindBody(id, "SetConstraints");
    if (body == nullptr) {
        return;
    }
    body->Settings.Constraints = constraints;
    btRigidBody& rigid = *body->Rigid;
    rigid.setLinearFactor(AxisFactors(constraints.FreezePosition));
    rigid.setAngularFactor(AxisFactors(constraints.FreezeRotation));
    // The factors scale only what is added later, so the present velocity must be cleared on
    // frozen axes too. Otherwise a body already sliding along x would keep sliding after x is
    // frozen.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
}

// Inertia depends on mass, so all mass properties are worked out again. For a kinematic body the
// mass is only stored, to be used when it turns dynamic.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (BodyRecord* body = m_Impl->FindBody(id, "SetMass")) {
        body->Settings.Mass = RepairMass(mass);
        m_Impl->ApplyMassProperties(*body);
    }
}

// Storing the value is enough, since Step reads the drag from the settings each time.
void PhysicsWorld::SetDrag(BodyId id, float drag) {
    if (BodyRecord* body = m_Impl->FindBody(id, "SetDrag")) {
        body->Settings.Drag = RepairDrag(drag, "Drag");
    }
}

void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
    if (BodyRecord* body = m_Impl->FindBody(id, "SetAngularDrag")) {
        body->Settings.AngularDrag = RepairDrag(angularDrag, "AngularDrag");
    }
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    if (const BodyRecord* body = m_Impl->FindBody(id, "AddForce")) {
        // Using the body's own origin as the point makes the lever arm zero, so the force does not
        // turn the body.
        AddForceAtPosition(id, force, ToGlm(body->Rigid->getWorldTransform().getOrigin()), mode);
    }
}

// `point` is in world space, and its offset from the body's origin produces the turning. A force
// of (0, 0, 10) applied one metre along x gives a torque of (0, -10, 0). Kinematic bodies are left
// alone.
void PhysicsWorld::AddForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& point,
                                      ForceMode mode) {
    BodyRecord* body = m_Impl->FindBody(id, "AddForceAtPosition");
    if (body == nullptr || body->Settings.IsKinematic) {
        return;
    }
    if (!IsFinite(force) || !IsFinite(point)) {
        spdlog::warn("PhysicsWorld::AddForce: force or point for body {}:{} is not finite; ignored", id.Index,
                     id.Generation);
        return;
    }
    btRigidBody& rigid = *body->Rigid;
    // The centre of mass is the body's origin.
    const btVector3 arm = ToBullet(point) - rigid.getWorldTransform().getOrigin();
    const btScalar mass = body->Settings.Mass;
    // Bullet takes only forces and impulses, both of which it divides by mass. The two modes that
    // ignore mass multiply by it first to cancel that: an acceleration of 3 on a body of mass 2 is
    // applied as a force of 6.
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(ToBullet(force), arm);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(ToBullet(force) * mass, arm);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(ToBullet(force), arm);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(ToBullet(force) * mass, arm);
            break;
    }
}

// --- colliders -------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(BodyId bodyId, const ColliderSettings& settings,
                                     const PhysicsPose& localPose) {
    BodyRecord* body = nullptr;
    // A null id asks for a static collider. An id that is not null but names no body fails with a
    // warning and returns the null id.
    if (!bodyId.IsNull()) {
        body = m_Impl->FindBody(bodyId, "AddCollider");
        if (body == nullptr) {
            return ColliderId{};
        }
    }
    auto record = std::make_unique<ColliderRecord>();
    record->Body = bodyId;
    record->Settings = SanitizeColliderSettings(settings);
    record->LocalPose = localPose;
    if (!IsFinite(localPose.Position) || !IsFinite(localPose.Rotation)) {
        spdlog::warn("PhysicsWorld::AddCollider: local pose is not finite; using identity");
        record->LocalPose = {};
    }
    ColliderRecord* collider = record.get();
    collider->Id = m_Impl->Colliders.Insert(std::move(record));
    m_Impl->MakeBulletParts(*collider);
    if (body != nullptr) {
        body->Colliders.push_back(collider->Id);
        // A solid collider changes the body's compound and inertia. A trigger leaves both alone
        // and enters the world through SyncColliderObject below.
        if (!collider->Settings.IsTrigger) {
            m_Impl->RebuildBody(*body);
        }
    }
    m_Impl->SyncColliderObject(*collider);
    return collider->Id;
}

// An id that names no collider is ignored without a warning.
void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderRecord* collider = m_Impl->FindCollider(id, nullptr);
    if (collider == nullptr) {
        return;
    }
    m_Impl->ForgetOverlaps(*collider);
    if (collider->InWorld) {
        m_Impl->World.removeCollisionObject(collider->Object.get());
        collider->InWorld = false;
    }
    if (BodyRecord* body = m_Impl->Bodies.Find(collider->Body)) {
        // The id must be off the list before the rebuild, which would otherwise add the shape to
        // the new compound.
        std::erase(body->Colliders, id);
        if (!collider->Settings.IsTrigger) {
            // The compound still points at this collider's shape until it is rebuilt.
            m_Impl->RebuildBody(*body);
        }
    }
    m_Impl->Colliders.Erase(id);
}

bool PhysicsWorld::IsColliderValid(ColliderId id) const {
    return m_Impl->Colliders.Find(id) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord* collider = m_Impl->FindCollider(id, "SetColliderEnabled");
    if (collider == nullptr || collider->Enabled == enabled) {
        return;
    }
    if (!enabled) {
        m_Impl->ForgetOverlaps(*collider);
    }
    // Stored first because both paths below read it. A solid collider on a body has no object to
    // add or remove, so the compound is rebuilt with or without it, which changes the body's
    // inertia but not its mass.
    collider->Enabled = enabled;
    if (collider->HasOwnObject()) {
        m_Impl->SyncColliderObject(*collider);
    } else if (BodyRecord* body = m_Impl->Bodies.Find(collider->Body)) {
        m_Impl->RebuildBody(*body);
    }
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderRecord* collider = m_Impl->FindCollider(id, "IsColliderEnabled");
    return collider != nullptr && collider->Enabled;
}

// Replaces the shape and the object while the id, the Enabled flag, the owning body and the local
// pose stay the same.
void PhysicsWorld::SetColliderSettings(ColliderId id, const ColliderSettings& settings) {
    ColliderRecord* collider = m_Impl->FindCollider(id, "SetColliderSettings");
    if (collider == nullptr) {
        return;
    }
    const ColliderSettings repaired = SanitizeColliderSettings(settings);
    // True when the collider is solid before or after the change; going from trigger to trigger
    // leaves the compound alone. It has to be worked out here, while the old settings are still
    // stored.
    const bool partOfCompound =
        !collider->Body.IsNull() && (!repaired.IsTrigger || !collider->Settings.IsTrigger);
    if (repaired.IsTrigger != collider->Settings.IsTrigger) {
        // Which side of a pair is the trigger changes, so the pair is reported afresh.
        m_Impl->ForgetOverlaps(*collider);
    }
    if (collider->InWorld) {
        m_Impl->World.removeCollisionObject(collider->Object.get());
        collider->InWorld = false;
    }
    // The old parts stay alive until the compound and the world no longer point at them.
    auto oldShape = std::move(collider->Shape);
    auto oldObject = std::move(collider->Object);
    collider->Settings = repaired;
    m_Impl->MakeBulletParts(*collider);
    if (BodyRecord* body = m_Impl->Bodies.Find(collider->Body); body != nullptr && partOfCompound) {
        m_Impl->RebuildBody(*body);
    }
    m_Impl->SyncColliderObject(*collider);
}

ColliderSettings PhysicsWorld::GetColliderSettings(ColliderId id) const {
    const ColliderRecord* collider = m_Impl->FindCollider(id, "GetColliderSettings");
    return collider != nullptr ? collider->Settings : ColliderSettings{};
}

// Takes effect at once. For a solid collider on a body the compound is rebuilt, because both the
// child's transform and the body's inertia depend on the pose.
void PhysicsWorld::SetColliderLocalPose(ColliderId id, const PhysicsPose& localPose) {
    ColliderRecord* collider = m_Impl->FindCollider(id, "SetColliderLocalPose");
    if (collider == nullptr) {
        return;
    }
    if (!IsFinite(localPose.Position) || !IsFinite(localPose.Rotation)) {
        spdlog::warn("PhysicsWorld::SetColliderLocalPose: pose of collider {}:{} is not finite; ignored",
                     id.Index, id.Generation);
        return;
    }
    collider->LocalPose = localPose;
    if (collider->HasOwnObject()) {
        m_Impl->SyncColliderObject(*collider);
    } else if (BodyRecord* body = m_Impl->Bodies.Find(collider->Body)) {
        m_Impl->RebuildBody(*body);
    }
}

// The pose of the collider's frame, without Settings.Center, unlike ColliderWorldTransform. A
// static collider at height 1 with a centre offset of 2 along y reports 1, although its shape sits
// at 3.
PhysicsPose PhysicsWorld::GetColliderWorldPose(ColliderId id) const {
    const ColliderRecord* collider = m_Impl->FindCollider(id, "GetColliderWorldPose");
    if (collider == nullptr) {
        return {};
    }
    btTransform transform = ToBullet(collider->LocalPose);
    if (const BodyRecord* body = m_Impl->Bodies.Find(collider->Body)) {
        transform = body->Rigid->getWorldTransform() * transform;
    }
    return ToPose(transform);
}

// The null id stands for a static collider and is also returned for an unknown one, which logs a
// warning as well.
BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderRecord* collider = m_Impl->FindCollider(id, "GetColliderBody");
    return collider != nullptr ? collider->Body : BodyId{};
}

}  // namespace engine
