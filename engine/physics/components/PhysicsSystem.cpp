/*
 * Keeps a physics world in step with scene objects and carries its results back to them.
 * Components register here; before a step or a query their state is synced into the world, bodies
 * before colliders, because colliders attach to bodies. A fixed step then simulates, writes body
 * poses to the transforms and calls the trigger handlers. World colliders carry a key as their
 * user id, and that key leads from hits and events back to the component, or to nothing once it
 * has unregistered.
 */
#include "engine/physics/components/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The world scale a collider's sizes take: the product of the local scales up to the root. Unlike
// Transform::GetLossyScale it is not read back from the world matrix, whose last bits change as the
// object turns; a scale that flickered would rebuild the body's shape every step.
glm::vec3 HierarchyScale(const Transform& transform) {
    // Multiplies axis by axis and leaves out rotations between the levels: local (2, 1, 1) under a
    // parent of (3, 1, 1) gives (6, 1, 1).
    glm::vec3 scale(1.0f);
    for (const Transform* node = &transform; node != nullptr; node = node->GetParent()) {
        scale *= node->GetLocalScale();
    }
    return scale;
}

// Where `descendant`'s frame sits in `ancestor`'s unscaled frame. Built from local values only, so
// it stays bit-identical while the body moves and only changes when something moves on the body.
PhysicsPose PoseRelativeTo(const Transform& descendant, const Transform& ancestor) {
    PhysicsPose pose;
    // Each round moves the pose into the frame of the node's parent: scale, then rotate, then
    // translate. The ancestor's own position and rotation stay out, since the body supplies them.
    // For a collider on the body's own object the loop does not run.
    for (const Transform* node = &descendant; node != nullptr && node != &ancestor;
         node = node->GetParent()) {
        pose.Position =
            node->GetLocalPosition() + node->GetLocalRotation() * (node->GetLocalScale() * pose.Position);
        pose.Rotation = node->GetLocalRotation() * pose.Rotation;
    }
    // The body carries no scale, so the ancestor's scale goes into the offset: a child at local x
    // 1 under a body scaled by 2 sits at x 2.
    pose.Position *= HierarchyScale(ancestor);
    return pose;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.GetParent(); node != nullptr; node = node->GetParent()) {
        ++depth;
    }
    return depth;
}

// Compares exactly, because unchanged inputs give the same bits again. A field added to
// ColliderSettings must be added here too, or a change to it alone would not reach a collider
// already in the world.
bool SameSettings(const ColliderSettings& a, const ColliderSettings& b) {
    return a.Shape == b.Shape && a.Center == b.Center && a.Size == b.Size && a.Radius == b.Radius &&
           a.Height == b.Height && a.Direction == b.Direction && a.IsTrigger == b.IsTrigger &&
           a.Layer == b.Layer && a.UserId == b.UserId;
}

bool SamePose(const PhysicsPose& a, const PhysicsPose& b) {
    return a.Position == b.Position && a.Rotation == b.Rotation;
}

// Tells every active-and-enabled behaviour of the receiver's object that `other` entered. Handlers
// may destroy anything, so everything is re-checked before each call.
void TellTriggerEnter(const Handle<Collider>& receiver, const Handle<Collider>& other) {
    if (!receiver || !other) {
        return;
    }
    // The list of receivers is fixed before the first call, and the handles show which of them a
    // handler has destroyed since.
    std::vector<Handle<Behaviour>> behaviours;
    for (Behaviour* behaviour : receiver->GetGameObject()->GetComponents<Behaviour>()) {
        behaviours.emplace_back(behaviour);
    }
    for (const Handle<Behaviour>& handle : behaviours) {
        Behaviour* behaviour = handle.Get();
        Collider* entered = other.Get();
        // Without the other collider there is nothing left to report, so the remaining behaviours
        // are skipped; a dead or disabled behaviour only misses its own call.
        if (entered == nullptr) {
            return;
        }
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnTriggerEnter(entered);
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsWorldSettings& settings) : m_World(settings) {}

// Components outlive the system safely: their handles to it resolve to null from here on.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Install(Engine& engine) {
    if (m_Installed) {
        spdlog::warn("PhysicsSystem::Install: already installed; the second call is ignored");
        return;
    }
    m_Installed = true;
    Engine* root = &engine;
    // The callback holds a handle, so it does nothing once this system has been destroyed.
    engine.AddFixedStepSystem("Physics", [self = Handle<PhysicsSystem>(this), root] {
        if (PhysicsSystem* system = self.Get()) {
            system->FixedStep(root->GetTime().FixedDeltaTime());
        }
    });
}

// The order matters: requested moves must reach the bodies before the step, and transforms are
// written before the trigger handlers run, so that handlers see the new positions.
void PhysicsSystem::FixedStep(float dt) {
    SyncBodies(true);
    SyncColliders();
    m_World.Step(dt);
    WriteBackBodies();
    DispatchTriggerEnters();
}

// The form used by queries: passing false keeps requested moves waiting for the next fixed step.
void PhysicsSystem::SyncTransforms() {
    SyncBodies(false);
    SyncColliders();
}

// --- registration ----------------------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody& rigidbody) {
    m_Rigidbodies.push_back(&rigidbody);
}

void PhysicsSystem::Unregister(Rigidbody& rigidbody) {
    std::erase(m_Rigidbodies, &rigidbody);
    // Its colliders go with it; they find their new place (another body, or static) at the next update.
    m_World.RemoveBody(rigidbody.m_Body);
    rigidbody.m_Body = {};
}

void PhysicsSystem::Register(Collider& collider) {
    // Keys only count up, so an event still carrying the key of a destroyed collider cannot be
    // taken for a newer one.
    collider.m_Key = m_NextColliderKey++;
    // The list and the map hold plain pointers, so a collider must unregister before it dies, as
    // its destructor does.
    m_Colliders.push_back(&collider);
    m_CollidersByKey.emplace(collider.m_Key, &collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    std::erase(m_Colliders, &collider);
    m_CollidersByKey.erase(collider.m_Key);
    m_World.RemoveCollider(collider.m_Id);
    collider.m_Id = {};
}

// Gives null for a collider that has unregistered, so callers must check the result.
Collider* PhysicsSystem::FindCollider(uint64_t userId) const {
    const auto found = m_CollidersByKey.find(userId);
    return found != m_CollidersByKey.end() ? found->second : nullptr;
}

// --- keeping the world in step ---------------------------------------------------------------

void PhysicsSystem::SyncBodies(bool forStep) {
    for (Rigidbody* rigidbody : m_Rigidbodies) {
        SyncBody(*rigidbody, forStep);
    }
}

// Pushes one Rigidbody's state into the world. A kinematic body follows its transform, while a
// dynamic body takes its transform only when something other than the simulation changed it.
void PhysicsSystem::SyncBody(Rigidbody& rigidbody, bool forStep) {
    GameObject* object = rigidbody.GetGameObject();
    if (object == nullptr) {
        return;
    }
    // A body is created only once its object is active in the hierarchy. A disabled Rigidbody on
    // an active object still gets one, which is then switched off below.
    if (!m_World.IsBodyValid(rigidbody.m_Body)) {
        if (!object->ActiveInHierarchy() || rigidbody.EnsureBody().IsNull()) {
            return;
        }
    }
    const BodyId body = rigidbody.m_Body;
    const bool live = rigidbody.IsActiveAndEnabled();
    m_World.SetBodyEnabled(body, live);
    const bool wasLive = std::exchange(rigidbody.m_WasLive, live);
    // Leaves before the requested moves are cleared, so they wait until the body is live again.
    if (!live) {
        return;
    }

    const Transform& transform = *object->GetTransform();
    const PhysicsPose pose{transform.GetPosition(), transform.GetRotation()};
    if (rigidbody.m_Settings.IsKinematic) {
        // Coming back (or new) is a placement: moving there would fling whatever it lands on.
        if (!wasLive) {
            m_World.SetPose(body, pose);
        }
        // A requested position or rotation wins over the transform's. The two are independent:
        // with only a position requested, the rotation still follows the transform.
        if (forStep) {
            m_World.MovePosition(body, rigidbody.m_PendingPosition.value_or(pose.Position));
            m_World.MoveRotation(body, rigidbody.m_PendingRotation.value_or(pose.Rotation));
        }
    } else {
        // The synced pose is what the transform held after the last sync or write-back. If the
        // step wrote y 4 and the transform still says 4, nothing is sent and the simulation
        // carries on; if a script has set it to 10, the body is placed there.
        if (!rigidbody.m_HasSyncedPose || pose.Position != rigidbody.m_SyncedPosition ||
            pose.Rotation != rigidbody.m_SyncedRotation) {
            m_World.SetPose(body, pose);
            rigidbody.m_HasSyncedPose = true;
            rigidbody.m_SyncedPosition = pose.Position;
            rigidbody.m_SyncedRotation = pose.Rotation;
        }
        if (forStep && rigidbody.m_PendingPosition) {
            m_World.MovePosition(body, *rigidbody.m_PendingPosition);
        }
        if (forStep && rigidbody.m_PendingRotation) {
            m_World.MoveRotation(body, *rigidbody.m_PendingRotation);
        }
    }
    if (forStep) {
        // Must be noted before the requests are cleared: WriteBackBodies uses it to decide whether
        // a kinematic transform takes its body's pose.
        rigidbody.m_MovedThisStep = rigidbody.m_PendingPosition || rigidbody.m_PendingRotation;
        rigidbody.m_PendingPosition.reset();
        rigidbody.m_PendingRotation.reset();
    }
}

void PhysicsSystem::SyncColliders() {
    for (Collider* collider : m_Colliders) {
        SyncCollider(*collider);
    }
}

void PhysicsSystem::SyncCollider(Collider& collider) {
    GameObject* object = collider.GetGameObject();
    if (object == nullptr) {
        return;
    }
    const bool present = m_World.IsColliderValid(collider.m_Id);
    if (!collider.IsActiveAndEnabled()) {
        // Disabled rather than removed, so its id and the record of what was applied are still
        // good when it comes back.
        if (present) {
            m_World.SetColliderEnabled(collider.m_Id, false);
        }
        return;
    }

    Rigidbody* rigidbody = nullptr;
    BodyId body;
    // The nearest Rigidbody wins, starting with the collider's own object; those of another system
    // are passed over. The search ends at the first match even if its body cannot be made, and the
    // collider is then static.
    for (const Transform* node = object->GetTransform(); node != nullptr; node = node->GetParent()) {
        Rigidbody* candidate = node->GetGameObject()->GetComponent<Rigidbody>();
        if (candidate != nullptr && candidate->GetSystem() == this) {
            body = candidate->EnsureBody();
            rigidbody = body.IsNull() ? nullptr : candidate;
            break;
        }
    }

    const Transform& transform = *object->GetTransform();
    const glm::vec3 scale = HierarchyScale(transform);
    ColliderSettings settings;
    settings.IsTrigger = collider.m_IsTrigger;
    // The scale keeps its sign here, so mirroring moves the offset to the other side: center x 1
    // with scale -2 gives -2.
    settings.Center = collider.m_Center * scale;
    collider.BakeShape(scale, settings);
    settings.Layer = object->GetLayer();
    settings.UserId = collider.m_Key;
    // Relative to the body, the pose stays the same while the body moves, so nothing needs
    // resending; a static collider uses its world pose.
    const PhysicsPose pose = rigidbody != nullptr
                                 ? PoseRelativeTo(transform, *rigidbody->GetTransform())
                                 : PhysicsPose{transform.GetPosition(), transform.GetRotation()};

    // The body is given only when a collider is added, so a change of body means removing and
    // adding again. This also restores a collider whose id became invalid when its body was
    // removed.
    if (!present || collider.m_Body != body) {
        m_World.RemoveCollider(collider.m_Id);
        collider.m_Id = m_World.AddCollider(body, settings, pose);
        collider.m_Body = body;
        collider.m_AttachedRigidbody = rigidbody;
        collider.m_Applied = settings;
        collider.m_AppliedPose = pose;
        return;
    }
    // Undoes the disabling above for a collider that has come back.
    m_World.SetColliderEnabled(collider.m_Id, true);
    if (!SameSettings(settings, collider.m_Applied)) {
        m_World.SetColliderSettings(collider.m_Id, settings);
        collider.m_Applied = settings;
    }
    if (!SamePose(pose, collider.m_AppliedPose)) {
        m_World.SetColliderLocalPose(collider.m_Id, pose);
        collider.m_AppliedPose = pose;
    }
}

void PhysicsSystem::WriteBackBodies() {
    // Parents first: writing a parent moves its children's transforms, which must then take their
    // own bodies' poses.
    std::vector<std::pair<int, Rigidbody*>> order;
    for (Rigidbody* rigidbody : m_Rigidbodies) {
        // Read and cleared for each body, even one skipped below, so that an old move cannot count
        // in a later step.
        const bool moved = std::exchange(rigidbody->m_MovedThisStep, false);
        if (rigidbody->m_WasLive && m_World.IsBodyValid(rigidbody->m_Body) &&
            (!rigidbody->m_Settings.IsKinematic || moved)) {
            order.emplace_back(Depth(*rigidbody->GetTransform()), rigidbody);
        }
    }
    // Being stable, the sort keeps registration order among bodies of equal depth.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rigidbody] : order) {
        Transform& transform = *rigidbody->GetTransform();
        const PhysicsPose pose = m_World.GetPose(rigidbody->m_Body);
        transform.SetPositionAndRotation(pose.Position, pose.Rotation);
        if (!rigidbody->m_Settings.IsKinematic) {
            // Read back rather than keep `pose`: under a parent the transform stores a local pose, and
            // what it gives back is what the next step compares with.
            rigidbody->m_HasSyncedPose = true;
            rigidbody->m_SyncedPosition = transform.GetPosition();
            rigidbody->m_SyncedRotation = transform.GetRotation();
        }
    }
}

// Passes on enter events only; exits are taken from the world and dropped. Both sides are told,
// the trigger's object first.
void PhysicsSystem::DispatchTriggerEnters() {
    for (const TriggerEvent& event : m_World.ConsumeTriggerEvents()) {
        if (event.Type != TriggerEventType::Enter) {
            continue;
        }
        // Looked up afresh for each event, because handlers of an earlier event may have destroyed
        // or disabled either collider.
        Collider* trigger = FindCollider(event.TriggerUserId);
        Collider* other = FindCollider(event.OtherUserId);
        if (trigger == nullptr || other == nullptr || !trigger->IsActiveAndEnabled() ||
            !other->IsActiveAndEnabled()) {
            continue;
        }
        // The first round of handlers may destroy either collider, so the second call needs
        // handles rather than the pointers.
        const Handle<Collider> triggerHandle(trigger);
        const Handle<Collider> otherHandle(other);
        TellTriggerEnter(triggerHandle, otherHandle);
        TellTriggerEnter(otherHandle, triggerHandle);
    }
}

// --- queries ---------------------------------------------------------------------------------

std::optional<ColliderHit> PhysicsSystem::ToHit(const RaycastHit& hit) const {
    // The attached body is the one found by the last sync, which the queries below run just before
    // asking the world.
    Collider* collider = FindCollider(hit.UserId);
    if (collider == nullptr) {
        return std::nullopt;
    }
    return ColliderHit{
        collider,    collider->GetGameObject(), collider->GetAttachedRigidbody(), hit.Point, hit.Normal,
        hit.Distance};
}

std::optional<ColliderHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, uint32_t layerMask,
                                                  bool includeTriggers) {
    SyncTransforms();
    const std::optional<RaycastHit> hit =
        m_World.Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<ColliderHit> PhysicsSystem::SphereCastAll(const glm::vec3& origin, float radius,
                                                      const glm::vec3& direction, float maxDistance,
                                                      uint32_t layerMask, bool includeTriggers) {
    SyncTransforms();
    std::vector<ColliderHit> hits;
    // Hits keep the world's order; one whose key finds no component is left out, so the result can
    // be shorter than the world's list.
    for (const RaycastHit& hit :
         m_World.SphereCastAll(origin, radius, direction, maxDistance, layerMask, includeTriggers)) {
        if (std::optional<ColliderHit> found = ToHit(hit)) {
            hits.push_back(*found);
        }
    }
    return hits;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                    bool includeTriggers) {
    SyncTransforms();
    std::vector<Collider*> colliders;
    for (const OverlapHit& hit : m_World.OverlapSphere(center, radius, layerMask, includeTriggers)) {
        // Hands out plain pointers, so a caller that keeps them across scene changes needs a
        // Handle for each.
        if (Collider* collider = FindCollider(hit.UserId)) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

}  // namespace engine
