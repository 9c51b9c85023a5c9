// Trigger detection, the contact pair filter and the world's queries: everything that walks Bullet's
// broad phase on the game's behalf.

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Casts longer than this are cut to it: Bullet's sweeps lose precision far from the origin, and an
// unbounded cast usually means "as far as the level goes".
constexpr float MaxQueryDistance = 1e5f;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet fills the shape info only for parts of a compound; there the "triangle" is the child.
    return info != nullptr ? info->m_triangleIndex : -1;
}

/// Collects every collider that a test object overlaps (a contact at zero or negative distance).
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const PhysicsWorld::Impl& world, const btCollisionObject& self,
                     const btCollisionObject* skip)
        : m_World(world), m_Self(self), m_Skip(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = ObjectOf(proxy);
        return object != m_Skip && object != &m_Self;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > 0) {
            return 0;
        }
        const bool selfFirst = wrap0->getCollisionObject() == &m_Self;
        const btCollisionObjectWrapper* other = selfFirst ? wrap1 : wrap0;
        int child = selfFirst ? index1 : index0;
        if (child < 0) {
            child = other->m_index;
        }
        if (ColliderRecord* collider = m_World.ColliderOf(other->getCollisionObject(), child)) {
            Found.push_back(collider);
        }
        return 0;
    }

    std::vector<ColliderRecord*> Found;  // may repeat a collider

private:
    const PhysicsWorld::Impl& m_World;
    const btCollisionObject& m_Self;
    const btCollisionObject* m_Skip;
};

/// Collects the colliders of a broad-phase pair that touch (a contact at zero or negative distance).
/// For a body's compound the wrapper in use names the child, so each touching part is told apart.
class TouchCollector : public btManifoldResult {
public:
    TouchCollector(const PhysicsWorld::Impl& world, const btCollisionObjectWrapper* wrap0,
                   const btCollisionObjectWrapper* wrap1)
        : btManifoldResult(wrap0, wrap1), m_World(world) {
        m_partId0 = m_partId1 = m_index0 = m_index1 = -1;
    }

    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth > 0) {
            return;
        }
        ColliderRecord* first = m_World.ColliderOf(m_body0Wrap->getCollisionObject(), m_body0Wrap->m_index);
        ColliderRecord* second = m_World.ColliderOf(m_body1Wrap->getCollisionObject(), m_body1Wrap->m_index);
        if (first == nullptr || second == nullptr) {
            return;
        }
        // A touching pair reports many points in a row; keep it once.
        if (Found.empty() || Found.back() != std::pair(first, second)) {
            Found.emplace_back(first, second);
        }
    }

    std::vector<std::pair<ColliderRecord*, ColliderRecord*>> Found;  // may repeat a pair

private:
    const PhysicsWorld::Impl& m_World;
};

/// Keeps the closest ray hit among colliders that pass the query.
class ClosestRayCollector : public btCollisionWorld::RayResultCallback {
public:
    ClosestRayCollector(const PhysicsWorld::Impl& world, uint32_t layerMask, bool includeTriggers)
        : m_World(world), m_LayerMask(layerMask), m_IncludeTriggers(includeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_World.MayPassQuery(ObjectOf(proxy), m_LayerMask, m_IncludeTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderRecord* collider =
            m_World.ColliderOf(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (collider == nullptr || !m_World.PassesQuery(*collider, m_LayerMask, m_IncludeTriggers) ||
            result.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        Hit = collider;
        Normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    ColliderRecord* Hit = nullptr;
    btVector3 Normal{0, 0, 0};

private:
    const PhysicsWorld::Impl& m_World;
    uint32_t m_LayerMask;
    bool m_IncludeTriggers;
};

/// Keeps the first contact of a sweep with every collider that passes the query.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    struct Contact {
        btScalar Fraction;
        btVector3 Point;
        btVector3 Normal;
    };

    SweepCollector(const PhysicsWorld::Impl& world, uint32_t layerMask, bool includeTriggers)
        : m_World(world), m_LayerMask(layerMask), m_IncludeTriggers(includeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_World.MayPassQuery(ObjectOf(proxy), m_LayerMask, m_IncludeTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderRecord* collider =
            m_World.ColliderOf(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (collider != nullptr && m_World.PassesQuery(*collider, m_LayerMask, m_IncludeTriggers)) {
            const btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            auto [it, added] =
                Contacts.try_emplace(collider, Contact{result.m_hitFraction, result.m_hitPointLocal, normal});
            if (!added && result.m_hitFraction < it->second.Fraction) {
                it->second = Contact{result.m_hitFraction, result.m_hitPointLocal, normal};
            }
        }
        // Never narrow the sweep: every collider along the whole path is wanted.
        return m_closestHitFraction;
    }

    std::unordered_map<ColliderRecord*, Contact> Contacts;

private:
    const PhysicsWorld::Impl& m_World;
    uint32_t m_LayerMask;
    bool m_IncludeTriggers;
};

glm::vec3 FacingAgainst(const btVector3& normal, const glm::vec3& direction) {
    const glm::vec3 n = ToGlm(normal);
    return glm::dot(n, direction) > 0.0f ? -n : n;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Checks a cast's arguments; returns false (after logging) if it cannot run. Cuts the distance
/// into [0, MaxQueryDistance] and normalises the direction.
bool PrepareCast(const char* operation, const glm::vec3& origin, glm::vec3& direction, float& maxDistance) {
    if (!IsFinite(origin) || !IsFinite(direction)) {
        spdlog::warn("PhysicsWorld::{}: origin or direction is not finite; no hits", operation);
        return false;
    }
    const float length = glm::length(direction);
    if (length < 1e-6f) {
        spdlog::warn("PhysicsWorld::{}: direction has no length; no hits", operation);
        return false;
    }
    direction /= length;
    if (std::isnan(maxDistance)) {
        spdlog::warn("PhysicsWorld::{}: max distance is not a number; no hits", operation);
        return false;
    }
    maxDistance = std::clamp(maxDistance, 0.0f, MaxQueryDistance);
    return true;
}

}  // namespace

// --- filters ---------------------------------------------------------------------------------

bool ContactPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // The proxies carry their layers and the layers those meet: most pairs of a crowd end here,
    // before any record is looked at.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) {
        return false;
    }
    const btCollisionObject* object0 = ObjectOf(proxy0);
    const btCollisionObject* object1 = ObjectOf(proxy1);
    if (m_World.TriggerOf(object0) != nullptr || m_World.TriggerOf(object1) != nullptr) {
        // Kept for the trigger pass; the step's contact pass skips these.
        return m_World.MayReportTrigger(object0, object1);
    }
    struct Side {
        const BodyRecord* Body = nullptr;
        uint32_t Layers = 0;  // no bits: nothing solid here
    };
    auto describe = [this](const btCollisionObject* object) {
        Side side;
        if (const BodyRecord* body = m_World.BodyOf(object)) {
            side.Body = body;
            side.Layers = body->SolidLayers;
        } else if (static_cast<PhysicsObjectKind>(object->getUserIndex()) == PhysicsObjectKind::Collider) {
            if (const ColliderRecord* collider =
                    m_World.Colliders.AtIndex(static_cast<uint32_t>(object->getUserIndex2()))) {
                side.Layers = 1u << collider->Settings.Layer;
            }
        }
        return side;
    };
    const Side a = describe(object0);
    const Side b = describe(object1);
    if (a.Layers == 0 || b.Layers == 0) {
        return false;
    }
    // Only a dynamic body responds to contacts; kinematic and static ones ignore each other.
    const bool anyDynamic = (a.Body != nullptr && !a.Body->Settings.IsKinematic) ||
                            (b.Body != nullptr && !b.Body->Settings.IsKinematic);
    // A body with solid colliders on several layers collides as a whole when any pairing may.
    return anyDynamic && m_World.Layers.AnyCollide(a.Layers, b.Layers);
}

bool PhysicsWorld::Impl::PassesQuery(const ColliderRecord& collider, uint32_t layerMask,
                                     bool includeTriggers) const {
    return IsActive(collider) && ((layerMask >> collider.Settings.Layer) & 1u) != 0 &&
           (includeTriggers || !collider.Settings.IsTrigger);
}

bool PhysicsWorld::Impl::MayPassQuery(const btCollisionObject* object, uint32_t layerMask,
                                      bool includeTriggers) const {
    if (const BodyRecord* body = BodyOf(object)) {
        return (body->SolidLayers & layerMask) != 0;
    }
    if (static_cast<PhysicsObjectKind>(object->getUserIndex()) == PhysicsObjectKind::Collider) {
        const ColliderRecord* collider = Colliders.AtIndex(static_cast<uint32_t>(object->getUserIndex2()));
        return collider != nullptr && PassesQuery(*collider, layerMask, includeTriggers);
    }
    return false;
}

// --- triggers --------------------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Impl::TriggerOf(const btCollisionObject* object) const {
    if (static_cast<PhysicsObjectKind>(object->getUserIndex()) != PhysicsObjectKind::Collider) {
        return nullptr;
    }
    ColliderRecord* collider = Colliders.AtIndex(static_cast<uint32_t>(object->getUserIndex2()));
    return collider != nullptr && collider->Settings.IsTrigger ? collider : nullptr;
}

bool PhysicsWorld::Impl::MayReportTrigger(const btCollisionObject* object0,
                                          const btCollisionObject* object1) const {
    const ColliderRecord* trigger = TriggerOf(object0);
    const btCollisionObject* other = object1;
    if (trigger == nullptr) {
        trigger = TriggerOf(object1);
        other = object0;
    }
    if (trigger == nullptr) {
        return false;
    }
    // Everything that decides here is fixed while both objects stay in the world, or else takes
    // them out and back in (which asks again): trigger flag, layer, owning body, the body's solid
    // layers. A change of the layer matrix offers every pair again.
    const uint32_t triggerLayer = 1u << trigger->Settings.Layer;
    if (const BodyRecord* body = BodyOf(other)) {
        return body->Id != trigger->Body && Layers.AnyCollide(triggerLayer, body->SolidLayers);
    }
    if (static_cast<PhysicsObjectKind>(other->getUserIndex()) != PhysicsObjectKind::Collider) {
        return false;
    }
    const ColliderRecord* collider = Colliders.AtIndex(static_cast<uint32_t>(other->getUserIndex2()));
    if (collider == nullptr || (trigger->Body.IsNull() && collider->Body.IsNull())) {
        return false;  // two static colliders never report
    }
    return collider->Body != trigger->Body && Layers.Get(trigger->Settings.Layer, collider->Settings.Layer);
}

void PhysicsWorld::Impl::DetectTriggers() {
    // The broad phase keeps every pair that may report (the pair filter above), so only those whose
    // bounds overlap now need the narrow phase. Each pair keeps its collision algorithm for as long
    // as the broad phase keeps the pair, which frees it. The tracker sorts what is found, so the
    // events come out the same for the same calls, whatever the order of the pairs.
    std::vector<TriggerEvent> overlaps;
    btBroadphasePairArray& pairs = World.getPairCache()->getOverlappingPairArray();
    const btDispatcherInfo& dispatchInfo = World.getDispatchInfo();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const btCollisionObject* object0 = ObjectOf(pair.m_pProxy0);
        const btCollisionObject* object1 = ObjectOf(pair.m_pProxy1);
        if (object0->hasContactResponse() && object1->hasContactResponse()) {
            continue;  // a contact pair, no trigger on either side
        }
        // The broad phase drops pairs that drifted apart only a few at a time.
        if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                  pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
            continue;
        }
        const btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0,
                                             object0->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1,
                                             object1->getWorldTransform(), -1, -1);
        if (pair.m_algorithm == nullptr) {
            pair.m_algorithm = Dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (pair.m_algorithm == nullptr) {
                continue;
            }
        }
        TouchCollector touching(*this, &wrap0, &wrap1);
        pair.m_algorithm->processCollision(&wrap0, &wrap1, dispatchInfo, &touching);
        for (auto [first, second] : touching.Found) {
            if (!first->Settings.IsTrigger) {
                std::swap(first, second);
            }
            ColliderRecord* trigger = first;
            ColliderRecord* other = second;
            // The pair filter has already ruled out two static colliders and two parts of one body;
            // a body's parts may lie on different layers.
            if (!trigger->Settings.IsTrigger || !IsActive(*trigger) || !IsActive(*other) ||
                !Layers.Get(trigger->Settings.Layer, other->Settings.Layer)) {
                continue;
            }
            // Of two triggers the one with the lower id leads.
            if (other->Settings.IsTrigger && other->Id < trigger->Id) {
                std::swap(trigger, other);
            }
            overlaps.push_back(TriggerEvent{TriggerEventType::Enter, trigger->Id, trigger->Settings.UserId,
                                            trigger->Body, other->Id, other->Settings.UserId, other->Body});
        }
    }
    Triggers.Update(std::move(overlaps), PendingEvents);
}

std::vector<ColliderRecord*> PhysicsWorld::Impl::Overlapping(const btConvexShape& shape,
                                                             const btTransform& transform, uint32_t layerMask,
                                                             bool includeTriggers) {
    btCollisionObject probe;
    // Bullet takes a mutable shape pointer but does not change the shape in a contact test.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(transform);
    OverlapCollector collector(*this, probe, nullptr);
    World.contactTest(&probe, collector);

    std::vector<ColliderRecord*> result;
    for (ColliderRecord* collider : collector.Found) {
        if (PassesQuery(*collider, layerMask, includeTriggers)) {
            result.push_back(collider);
        }
    }
    std::sort(result.begin(), result.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->Id < b->Id; });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// --- queries ---------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool includeTriggers) const {
    glm::vec3 dir = direction;
    if (!PrepareCast("Raycast", origin, dir, maxDistance) || maxDistance <= 0.0f) {
        return std::nullopt;
    }
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + dir * maxDistance);
    ClosestRayCollector collector(*m_Impl, layerMask, includeTriggers);
    m_Impl->World.rayTest(from, to, collector);
    if (collector.Hit == nullptr) {
        return std::nullopt;
    }
    const float fraction = collector.m_closestHitFraction;
    return RaycastHit{collector.Hit->Id,
                      collector.Hit->Body,
                      collector.Hit->Settings.UserId,
                      origin + dir * (maxDistance * fraction),
                      FacingAgainst(collector.Normal, dir),
                      maxDistance * fraction};
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    uint32_t layerMask, bool includeTriggers) const {
    glm::vec3 dir = direction;
    if (!PrepareCast("SphereCastAll", origin, dir, maxDistance)) {
        return {};
    }
    if (!std::isfinite(radius) || radius <= 0.0f) {
        spdlog::warn("PhysicsWorld::SphereCastAll: radius {} is not a positive length; no hits", radius);
        return {};
    }
    const btSphereShape sphere(radius);
    const btTransform start(btQuaternion::getIdentity(), ToBullet(origin));

    // 1. What the sphere already overlaps where it starts: Bullet's sweep does not see these.
    std::vector<RaycastHit> hits;
    std::unordered_set<const ColliderRecord*> atStart;
    for (const ColliderRecord* collider : m_Impl->Overlapping(sphere, start, layerMask, includeTriggers)) {
        atStart.insert(collider);
        hits.push_back(
            RaycastHit{collider->Id, collider->Body, collider->Settings.UserId, origin, -dir, 0.0f});
    }

    // 2. Everything met along the way, each at its first contact.
    if (maxDistance > 0.0f) {
        const btTransform end(btQuaternion::getIdentity(), ToBullet(origin + dir * maxDistance));
        SweepCollector collector(*m_Impl, layerMask, includeTriggers);
        m_Impl->World.convexSweepTest(&sphere, start, end, collector);
        for (const auto& [collider, contact] : collector.Contacts) {
            if (atStart.contains(collider)) {
                continue;
            }
            hits.push_back(RaycastHit{collider->Id, collider->Body, collider->Settings.UserId,
                                      ToGlm(contact.Point), FacingAgainst(contact.Normal, dir),
                                      contact.Fraction * maxDistance});
        }
    }

    // 3. Nearest first; the id breaks ties so the order never depends on hash order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider < b.Collider;
    });
    return hits;
}

std::vector<OverlapHit> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                    bool includeTriggers) const {
    if (!IsFinite(center) || !std::isfinite(radius) || radius <= 0.0f) {
        spdlog::warn("PhysicsWorld::OverlapSphere: centre or radius {} is not usable; no hits", radius);
        return {};
    }
    const btSphereShape sphere(radius);
    std::vector<OverlapHit> hits;
    for (const ColliderRecord* collider :
         m_Impl->Overlapping(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask,
                             includeTriggers)) {
        hits.push_back(OverlapHit{collider->Id, collider->Body, collider->Settings.UserId});
    }
    return hits;
}

}  // namespace engine
