/*
 * Takes entities from a show request to a live instance and back into a pool. ShowEntity files a
 * request in m_Loading, the arriving asset marks it ready, and Update completes it with a pooled
 * or new instance. Hide undoes a show and parks the instance, where a later show can take it or
 * ReleaseUnused destroys it. A shown entity is held in m_Entities by id and in m_ShowOrder by
 * serial, and both must change together with the group's count. Callbacks may re-enter the
 * manager, so records are looked up again by id and serial after them.
 */
#include "framework/entity/EntityManager.h"

#include "engine/asset/PrefabDocument.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/entity/EntityLogic.h"
#include "framework/resource/ResourceManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace framework {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += line;
    }
    return joined;
}

}  // namespace

EntityManager::EntityManager(engine::World& world, ResourceManager& resources,
                             const engine::ComponentRegistry& registry)
    : m_World(world), m_Resources(resources), m_Registry(registry) {}

EntityManager::~EntityManager() {
    m_Loading.clear();
    // Callbacks of the shutdown hide may call back into the manager; refuse everything from now on.
    m_ShuttingDown = true;
    // Objects are noted before the hides, which erase the records that lead to them. Handles are
    // used because destroying one object may take another on the list with it.
    std::vector<engine::Handle<engine::GameObject>> doomed;
    const std::vector<int> ids = IdsInShowOrder();
    for (const int id : ids) {
        if (EntityLogic* logic = m_Entities.at(id).logic.Get()) {
            doomed.emplace_back(logic->GetGameObject());
        }
    }
    for (const int id : ids) {
        // A child may already have gone with its parent; Hide returns at once for an id that is no
        // longer shown.
        Hide(id, true, {});
    }
    for (const auto& group : m_Groups) {
        // Parked instances sit under the group's root, so the root stands for them here.
        doomed.push_back(group->m_Root);
        group->m_Pool.clear();
    }
    for (const auto& object : doomed) {
        m_World.DestroyImmediate(object.Get());
    }
}

bool EntityManager::AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval,
                                   int instanceCapacity, float instanceExpireTime, int priority) {
    return AddEntityGroup(EntityGroupSettings{name, instanceAutoReleaseInterval, instanceCapacity,
                                              instanceExpireTime, priority});
}

bool EntityManager::AddEntityGroup(const EntityGroupSettings& settings) {
    if (settings.name.empty()) {
        spdlog::error("entity group: a group needs a name");
        return false;
    }
    if (HasEntityGroup(settings.name)) {
        spdlog::error("entity group '{}' already exists; the first one stays", settings.name);
        return false;
    }
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. Holding groups by pointer keeps their addresses fixed while the vector grows; records
    // and logics store those addresses.
    m_Groups.push_back(std::unique_ptr<EntityGroup>(new EntityGroup(settings)));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) const {
    for (const auto& group : m_Groups) {
        if (group->GetName() == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const {
    std::vector<EntityGroup*> groups;
    for (const auto& group : m_Groups) {
        groups.push_back(group.get());
    }
    return groups;
}

// 1. Refuse what can never be shown, without touching an existing entity of that id.
// 2. Keep the request; it is ready at once if the asset's prefab is already parsed.
// 3. Otherwise ask for the asset, once per asset however many shows wait for it.
void EntityManager::ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                               const std::string& groupName, int priority, UserData userData) {
    if (m_ShuttingDown) {
        return;
    }
    PendingShow show;
    show.entityId = entityId;
    // Tells this request from a later one with the same id, and orders requests of equal priority.
    show.serial = m_NextSerial++;
    show.logicType = logicType;
    show.assetName = assetName;
    show.groupName = groupName;
    show.priority = priority;
    show.userData = std::move(userData);
    show.start = Clock::now();

    std::string refusal;
    if (!logicType.add) {
        refusal = "no logic class was given";
    } else if (assetName.empty()) {
        refusal = "no asset name was given";
    } else if (!HasEntityGroup(groupName)) {
        refusal = "there is no entity group of that name";
    } else if (m_Entities.contains(entityId)) {
        // An id counts as shown until Hide erases its record, so asking for it again from its own
        // OnHide is refused, while asking from the hideComplete callback is not.
        refusal = "an entity with this id is already shown";
    } else if (m_Loading.contains(entityId)) {
        refusal = "an entity with this id is already loading";
    }
    if (!refusal.empty()) {
        std::string message("entity ");
        message.append(std::to_string(entityId));
        message.append(" (asset '").append(assetName).append("', group '").append(groupName);
        message.append("') is not shown: ").append(refusal);
        spdlog::error("{}", message);
        // Kept for the next Update, so that the failure callback does not run inside the caller's
        // ShowEntity. The user data may be moved out because the request ends here.
        m_Refusals.push_back(
            {entityId, logicType.type, assetName, groupName, std::move(message), std::move(show.userData)});
        return;
    }

    // Even with a cached prefab the show waits in m_Loading until Update completes it.
    if (const auto cached = m_Prefabs.find(assetName); cached != m_Prefabs.end()) {
        show.ready = true;
        show.document = cached->second;
    } else if (!m_AssetsInFlight.contains(assetName)) {
        // The load gets the priority of the show that starts it; later shows of the same asset
        // only wait for it, and their own priority counts just for the order in Update.
        m_AssetsInFlight.insert(assetName);
        RequestAsset(assetName, priority);
    }
    m_Loading.emplace(entityId, std::move(show));
}

void EntityManager::RequestAsset(const std::string& assetName, int priority) {
    // The callbacks hold a handle instead of `this`, so an asset that arrives after the manager is
    // gone is ignored.
    const engine::Handle<EntityManager> self(this);
    LoadAssetCallbacks callbacks;
    callbacks.success = [self](const std::string& name, std::string bytes, float, const std::any&) {
        EntityManager* manager = self.Get();
        if (!manager) {
            return;
        }
        engine::PrefabParseResult parsed = engine::PrefabDocument::Parse(bytes, name, manager->m_Registry);
        if (!parsed.Ok()) {
            spdlog::error("entity prefab '{}' cannot be used:\n{}", name, parsed.ErrorText());
        }
        // Success and failure both end in OnAssetArrived. Without that call the asset would stay
        // in m_AssetsInFlight, and its shows would wait for a load that nobody starts again.
        manager->OnAssetArrived(name, std::move(parsed.document), parsed.ErrorText());
    };
    callbacks.failure = [self](const std::string& name, LoadStatus, const std::string& message,
                               const std::any&) {
        if (EntityManager* manager = self.Get()) {
            spdlog::error("entity asset '{}' could not be loaded: {}", name, message);
            manager->OnAssetArrived(name, nullptr, message);
        }
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks));
}

void EntityManager::OnAssetArrived(const std::string& assetName,
                                   std::shared_ptr<const engine::PrefabDocument> document,
                                   const std::string& error) {
    m_AssetsInFlight.erase(assetName);
    if (m_ShuttingDown) {
        return;
    }
    // A failure is not kept, so that a later show tries the file again.
    if (document) {
        m_Prefabs[assetName] = document;
    }
    // Only marks the waiting shows, with a document or an error; completing them is left to
    // Update, since that runs callbacks.
    for (auto& [id, show] : m_Loading) {
        if (!show.ready && show.assetName == assetName) {
            show.ready = true;
            show.document = document;
            show.error = document ? std::string() : error;
        }
    }
}

// Works in a fixed order: stored refusals, ready shows, entity updates, then pool releases. Shows
// are completed before the list of entities to update is taken, so an entity can get its first
// OnUpdate in the same call that shows it.
void EntityManager::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (m_ShuttingDown) {
        return;
    }
    m_RealClock += realElapsedSeconds;

    // Taken out first, because a callback may call ShowEntity and add a refusal while this list is
    // being walked; that one is reported by the next update.
    std::vector<ShowEntityFailureInfo> refusals = std::move(m_Refusals);
    m_Refusals.clear();
    for (const ShowEntityFailureInfo& refusal : refusals) {
        if (m_Callbacks.showFailure) {
            m_Callbacks.showFailure(refusal);
        }
    }

    // Shows that become ready from here on (requested by the callbacks below) wait for the next update.
    std::vector<std::tuple<int, std::uint64_t, int>> ready;  // priority, serial, id
    for (const auto& [id, show] : m_Loading) {
        if (show.ready) {
            ready.emplace_back(show.priority, show.serial, id);
        }
    }
    // Higher priority first, then the earlier request. With (priority, serial) pairs (1, 3), (5,
    // 8) and (5, 9) the order is 8, 9, 3.
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b)
                                                : std::get<1>(a) < std::get<1>(b);
    });
    for (const auto& [priority, serial, id] : ready) {
        const auto it = m_Loading.find(id);
        if (it == m_Loading.end() || it->second.serial != serial) {
            continue;  // hidden (or hidden and asked for again) by an earlier callback
        }
        // Leaves m_Loading before it is completed, so that a failure callback can ask for the same
        // id again.
        PendingShow show = std::move(it->second);
        m_Loading.erase(it);
        CompleteShow(std::move(show));
        if (m_ShuttingDown) {
            return;
        }
    }

    // Walks a copy, because OnUpdate may show or hide entities and so change m_ShowOrder.
    const std::vector<std::pair<std::uint64_t, int>> shown(m_ShowOrder.begin(), m_ShowOrder.end());
    for (const auto& [serial, id] : shown) {
        const EntityRecord* record = FindShown(id);
        if (!record || record->serial != serial || record->hiding) {
            continue;
        }
        if (EntityLogic* logic = record->logic.Get()) {
            logic->OnUpdate(elapsedSeconds, realElapsedSeconds);
        }
    }

    for (const auto& group : m_Groups) {
        group->m_SinceRelease += realElapsedSeconds;
        if (group->m_SinceRelease >= group->GetInstanceAutoReleaseInterval()) {
            // Starts again from zero without carrying the overshoot: with an interval of 60, a
            // release at 61.5 puts the next one 60 seconds later, not 58.5.
            group->m_SinceRelease = 0.0f;
            ReleaseUnused(*group);
        }
    }
}

// Gets an instance, registers it, then runs its callbacks. The failures before registration leave
// no record and no count behind, so they need only a report.
void EntityManager::CompleteShow(PendingShow show) {
    if (!show.document) {
        ReportFailure(show, show.error.empty() ? std::string("the asset could not be read") : show.error);
        return;
    }
    EntityGroup* group = GetEntityGroup(show.groupName);
    if (!group) {
        ReportFailure(show, "there is no entity group of that name");
        return;
    }

    // A match skips Instantiate and the adding of the logic; the instance keeps the state its
    // earlier shows left in it.
    EntityLogic* logic = TakePooled(*group, show.assetName, show.logicType.type);
    const bool fresh = logic == nullptr;
    if (fresh) {
        std::vector<std::string> errors;
        engine::GameObject* object =
            show.document->Instantiate(m_World, nullptr, m_World.GetActiveScene(), &errors);
        if (!object) {
            ReportFailure(show, JoinLines(errors));
            return;
        }
        logic = show.logicType.add(*object);
        if (!logic) {
            // Nothing refers to the new object yet, so it has to be destroyed here or it would
            // stay in the scene.
            m_World.DestroyImmediate(object);
            ReportFailure(show, "the logic class could not be added to the instance");
            return;
        }
    } else {
        MoveToActiveScene(*logic->GetGameObject());
    }

    // The callbacks below may destroy the instance. This handle tells whether the raw `logic`
    // pointer may still be used.
    const engine::Handle<EntityLogic> alive(logic);
    // Filled in before OnInit so that the callback can ask for its id, group and manager.
    // OnLogicDestroyed also needs the id and the manager to find the record if the instance dies
    // early.
    logic->m_Id = show.entityId;
    logic->m_Group = group;
    logic->m_AssetName = show.assetName;
    logic->m_Manager = engine::Handle<EntityManager>(this);

    EntityRecord record;
    record.logic = alive;
    record.logicType = show.logicType.type;
    record.assetName = show.assetName;
    record.group = group;
    // A second serial, separate from the request's: m_ShowOrder follows the order in which shows
    // complete, not the order in which they were asked for.
    record.serial = m_NextSerial++;
    const std::uint64_t serial = record.serial;
    // Registered before the callbacks, so that OnInit and OnShow can already look up, attach or
    // hide this entity through the manager.
    m_Entities.emplace(show.entityId, std::move(record));
    m_ShowOrder.emplace(serial, show.entityId);
    ++group->m_EntityCount;

    if (fresh) {
        logic->OnInit(show.userData);
    }
    // OnInit may have hidden the entity again, which puts the instance back in the pool; OnShow
    // must not make it available there.
    if (alive && IsCurrent(show.entityId, serial)) {
        logic->OnShow(show.userData);
    }
    if (!alive) {
        ReportFailure(show, "the instance was destroyed while it was being shown");
        return;
    }
    if (m_Callbacks.showSuccess) {
        // Measured from the ShowEntity call, so it includes the load and the wait for the update.
        const float duration = std::chrono::duration<float>(Clock::now() - show.start).count();
        m_Callbacks.showSuccess({logic, show.entityId, show.logicType.type, show.assetName, show.groupName,
                                 duration, show.userData});
    }
}

// Runs inside Update, so it calls back directly instead of storing the failure as ShowEntity does.
// The failure is logged even when no callback is set.
void EntityManager::ReportFailure(const PendingShow& show, const std::string& why) {
    std::string message("entity ");
    message.append(std::to_string(show.entityId));
    message.append(" (asset '").append(show.assetName).append("', group '").append(show.groupName);
    message.append("') could not be shown: ").append(why);
    spdlog::error("{}", message);
    if (m_Callbacks.showFailure) {
        m_Callbacks.showFailure(
            {show.entityId, show.logicType.type, show.assetName, show.groupName, message, show.userData});
    }
}

EntityLogic* EntityManager::TakePooled(EntityGroup& group, const std::string& assetName,
                                       std::type_index logicType) {
    // With the dead entries removed first, a match below holds a live logic.
    std::erase_if(group.m_Pool, [](const EntityGroup::PooledInstance& instance) { return !instance.logic; });
    // The most recently hidden first: the older ones are the ones to let expire.
    for (auto it = group.m_Pool.rbegin(); it != group.m_Pool.rend(); ++it) {
        // The type must be exactly the same; an instance with a class derived from the requested
        // one is not reused.
        if (it->assetName == assetName && it->logicType == logicType) {
            EntityLogic* logic = it->logic.Get();
            // Turns the reverse iterator into a forward one for the same element. In a pool A, B,
            // C with `it` at C, the next reverse position is B and its base() is C.
            group.m_Pool.erase(std::next(it).base());
            return logic;
        }
    }
    return nullptr;
}

void EntityManager::MoveToActiveScene(engine::GameObject& object) {
    // Taken from under the group's root first, keeping its local pose, so that the object moves to
    // the active scene alone and the root stays behind.
    object.GetTransform()->SetParent(nullptr, false);
    engine::Scene* active = m_World.GetActiveScene();
    if (object.GetScene() != active) {
        m_World.MoveGameObjectToScene(&object, active);
    }
}

void EntityManager::Park(EntityGroup& group, EntityLogic& logic, const std::string& assetName,
                         std::type_index logicType) {
    engine::GameObject* object = logic.GetGameObject();
    // An object of a scene that is going away goes with it.
    if (!object->GetScene()->IsLoaded()) {
        return;
    }
    engine::GameObject* root = EnsureGroupRoot(group);
    // Done here as well as in the base OnHide, so a parked object is inactive even if a subclass
    // left it active.
    object->SetActive(false);
    object->GetTransform()->SetParent(root->GetTransform(), false);
    if (object->GetTransform()->GetParent() != root->GetTransform()) {
        return;  // refused (the object is being destroyed): not worth keeping
    }
    // Added at the end, which keeps the pool ordered from oldest to newest. TakePooled and
    // ReleaseUnused both rely on that order.
    group.m_Pool.push_back({assetName, logicType, engine::Handle<EntityLogic>(&logic), m_RealClock});
}

// The root lives in the persistent scene, apart from the active scene that shown instances are
// moved to. It is made on first use, and again if something destroyed it.
engine::GameObject* EntityManager::EnsureGroupRoot(EntityGroup& group) {
    if (engine::GameObject* root = group.m_Root.Get()) {
        return root;
    }
    std::string name("Entity Group ");
    name.append(group.GetName());
    engine::GameObject* root =
        m_World.CreateGameObject(std::move(name), nullptr, m_World.GetPersistentScene());
    group.m_Root = engine::Handle<engine::GameObject>(root);
    return root;
}

bool EntityManager::HideEntity(int entityId, UserData userData) {
    if (m_ShuttingDown) {
        return false;
    }
    // Cancels the request without any callback. A load already started goes on, and its prefab is
    // still cached for later shows.
    if (m_Loading.erase(entityId) > 0) {
        return true;
    }
    if (!FindShown(entityId)) {
        spdlog::warn("HideEntity: entity {} is neither shown nor loading", entityId);
        return false;
    }
    // If the entity is already on its way out, Hide returns without doing anything and the caller
    // still gets true.
    Hide(entityId, false, userData);
    return true;
}

bool EntityManager::HideEntity(EntityLogic* entity, UserData userData) {
    const EntityRecord* record = entity ? FindShown(entity->Id()) : nullptr;
    // A hidden logic keeps its last id, which may by now belong to another instance. Comparing the
    // pointers prevents a stale logic from hiding that other entity.
    if (!record || record->logic.Get() != entity) {
        spdlog::warn("HideEntity: the given entity ({}) is not shown", entity ? entity->Id() : 0);
        return false;
    }
    return HideEntity(entity->Id(), std::move(userData));
}

void EntityManager::HideAllLoadingEntities() {
    if (!m_ShuttingDown) {
        // As in HideEntity, these requests end without a callback and their asset loads go on.
        m_Loading.clear();
    }
}

void EntityManager::HideAllLoadedEntities(UserData userData) {
    if (m_ShuttingDown) {
        return;
    }
    // Hides may hide others (children) or, through callbacks, show none: a pass per round until empty.
    for (std::vector<int> ids = IdsInShowOrder(); !ids.empty(); ids = IdsInShowOrder()) {
        const std::size_t before = m_Entities.size();
        for (const int id : ids) {
            const EntityRecord* record = FindShown(id);
            if (record && !record->hiding) {
                Hide(id, false, userData);
            }
        }
        // When this is called from inside an OnHide, that entity keeps its record until the
        // callback returns. Without this stop the loop would go round on it for ever.
        if (m_Entities.size() >= before) {
            break;  // every one left is already on its way out
        }
    }
}

// 1. Children first, each with the same user data; each detaches itself on the way.
// 2. Detach from the parent, then OnHide, then drop the record and report.
// 3. Back to the pool: OnRecycle, then parked inactive under the group's root.
// Every callback may change anything, so the record is looked up afresh after each one.
void EntityManager::Hide(int entityId, bool isShutdown, const UserData& userData) {
    EntityRecord* record = FindShown(entityId);
    if (!record || record->hiding) {
        return;
    }
    // Makes a nested Hide of the same entity return at once, keeps it out of Update, and makes
    // AttachEntity refuse it as child or parent.
    record->hiding = true;
    const std::uint64_t serial = record->serial;

    // Takes the first child each round instead of iterating, because hiding a child removes it
    // from this list. With children 4 and 9, hiding 4 leaves 9 in front, and hiding 9 empties the
    // list.
    for (;;) {
        record = FindShown(entityId);
        if (!record || record->serial != serial) {
            return;
        }
        if (record->childIds.empty()) {
            break;
        }
        const int childId = record->childIds.front();
        Hide(childId, isShutdown, userData);
        record = FindShown(entityId);
        if (record && record->serial == serial && !record->childIds.empty() &&
            record->childIds.front() == childId) {
            // The child could not be hidden (already on its way out): let go of it here.
            Detach(childId, userData);
            record = FindShown(entityId);
            if (record && record->serial == serial && !record->childIds.empty() &&
                record->childIds.front() == childId) {
                // Detach goes by the child's own link to its parent. If that link is already gone
                // the id is still listed here, and removing it by hand lets the loop end.
                record->childIds.erase(record->childIds.begin());
            }
        }
    }

    // Does nothing for an entity without a parent.
    Detach(entityId, userData);
    record = FindShown(entityId);
    if (!record || record->serial != serial) {
        return;
    }
    // Copied out because OnHide may cause the record to be dropped, and because these values are
    // needed after it is erased below.
    const engine::Handle<EntityLogic> logic = record->logic;
    const std::string assetName = record->assetName;
    const std::type_index logicType = record->logicType;
    EntityGroup* group = record->group;
    if (EntityLogic* entity = logic.Get()) {
        entity->OnHide(isShutdown, userData);
    }

    record = FindShown(entityId);
    if (!record || record->serial != serial) {
        return;  // dropped meanwhile (its object was destroyed)
    }
    // Clears links that remain, so that no other record points to an id about to be erased.
    Unlink(entityId, *record);
    m_ShowOrder.erase(record->serial);
    m_Entities.erase(entityId);
    --group->m_EntityCount;
    // The record is gone by now, so the callback sees the entity as hidden and may ask for its id
    // again. The instance is not in the pool until after the callback.
    if (m_Callbacks.hideComplete && !isShutdown) {
        m_Callbacks.hideComplete({entityId, assetName, group, userData});
    }
    if (isShutdown) {
        // No pooling at shutdown: the destructor has noted the object and destroys it itself.
        return;
    }
    if (EntityLogic* entity = logic.Get()) {
        entity->OnRecycle();
    }
    // Asked again because OnRecycle may have destroyed the instance; parking needs a live object.
    if (EntityLogic* entity = logic.Get()) {
        Park(*group, *entity, assetName, logicType);
    }
}

bool EntityManager::HasEntity(int entityId) const {
    return FindShown(entityId) != nullptr;
}

EntityLogic* EntityManager::GetEntity(int entityId) const {
    const EntityRecord* record = FindShown(entityId);
    return record ? record->logic.Get() : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetEntities(std::string_view assetName) const {
    std::vector<EntityLogic*> entities;
    for (const int id : IdsInShowOrder()) {
        const EntityRecord& record = m_Entities.at(id);
        EntityLogic* logic = record.logic.Get();
        // A record whose logic is already destroyed is left out.
        if (logic && record.assetName == assetName) {
            entities.push_back(logic);
        }
    }
    return entities;
}

std::vector<EntityLogic*> EntityManager::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> entities;
    for (const int id : IdsInShowOrder()) {
        if (EntityLogic* logic = m_Entities.at(id).logic.Get()) {
            entities.push_back(logic);
        }
    }
    return entities;
}

std::vector<int> EntityManager::GetAllLoadingEntityIds() const {
    std::vector<std::pair<std::uint64_t, int>> bySerial;
    for (const auto& [id, show] : m_Loading) {
        bySerial.emplace_back(show.serial, id);
    }
    // Serials grow with each request, so sorting by them gives the order in which the shows were
    // asked for, whatever order m_Loading has.
    std::sort(bySerial.begin(), bySerial.end());
    std::vector<int> ids;
    for (const auto& entry : bySerial) {
        ids.push_back(entry.second);
    }
    return ids;
}

// Only turns the path into a transform; the checks on the child, on hiding and on cycles are made
// by the overload it calls. A path that leads nowhere falls back to the parent's root instead of
// failing.
bool EntityManager::AttachEntity(int childId, int parentId, const std::string& parentTransformPath,
                                 UserData userData) {
    const EntityRecord* parent = FindShown(parentId);
    EntityLogic* parentLogic = parent ? parent->logic.Get() : nullptr;
    if (!parentLogic) {
        spdlog::error("AttachEntity: entity {} cannot be attached to entity {}, which is not shown", childId,
                      parentId);
        return false;
    }
    engine::Transform* root = parentLogic->GetTransform();
    engine::Transform* target = root->Find(parentTransformPath);
    if (!target) {
        spdlog::warn("AttachEntity: entity {} ('{}') has no child at '{}'; entity {} is attached at its root",
                     parentId, parent->assetName, parentTransformPath, childId);
        target = root;
    }
    return AttachEntity(childId, parentId, target, std::move(userData));
}

bool EntityManager::AttachEntity(int childId, int parentId, engine::Transform* parentTransform,
                                 UserData userData) {
    if (m_ShuttingDown) {
        return false;
    }
    auto refuse = [&](const char* why) {
        spdlog::error("AttachEntity: entity {} cannot be attached to entity {}: {}", childId, parentId, why);
        return false;
    };
    if (childId == parentId) {
        return refuse("an entity cannot be attached to itself");
    }
    const EntityRecord* child = FindShown(childId);
    const EntityRecord* parent = FindShown(parentId);
    if (!child || child->hiding || !child->logic) {
        return refuse("the child is not shown");
    }
    if (!parent || parent->hiding || !parent->logic) {
        return refuse("the parent is not shown");
    }
    // Walks up from the parent to keep the links free of cycles. With 3 under 2 under 1, attaching
    // 1 to 3 goes from 3 to 2, finds 1 above it and is refused. The walk ends because existing
    // links have no cycle.
    for (const EntityRecord* above = parent; above && above->parentId; above = FindShown(*above->parentId)) {
        if (*above->parentId == childId) {
            return refuse("the parent is attached below the child");
        }
    }
    engine::Transform* root = parent->logic->GetTransform();
    if (!parentTransform) {
        parentTransform = root;
    } else if (!parentTransform->IsChildOf(root)) {
        spdlog::warn("AttachEntity: the transform given for entity {} is not below its root; using the root",
                     parentId);
        parentTransform = root;
    }
    // The walk above sees only the manager's links. Transforms can be arranged differently, for
    // example by an overridden OnAttachTo, so the hierarchy itself is checked too.
    if (parentTransform->IsChildOf(child->logic->GetTransform())) {
        return refuse("the parent's transform lies below the child's");
    }

    // The detach below runs callbacks that may destroy the target; the handle shows whether it is
    // still there.
    const engine::Handle<engine::Transform> at(parentTransform);
    // Leaves the previous parent first, with the usual callbacks. If the attach is then refused
    // below, the child stays detached.
    Detach(childId, userData);
    EntityRecord* childRecord = FindShown(childId);
    EntityRecord* parentRecord = FindShown(parentId);
    if (!childRecord || !parentRecord || !childRecord->logic || !parentRecord->logic || !at) {
        return refuse("an entity went away while it was being detached from its previous parent");
    }
    // Both sides are linked before the callbacks, so these see the finished attachment and may
    // already undo it.
    childRecord->parentId = parentId;
    parentRecord->childIds.push_back(childId);

    const engine::Handle<EntityLogic> childLogic = childRecord->logic;
    const engine::Handle<EntityLogic> parentLogic = parentRecord->logic;
    childLogic->OnAttachTo(parentLogic.Get(), at.Get(), userData);
    // OnAttachTo may destroy either entity, so the parent is told only if both are still there.
    if (parentLogic && childLogic) {
        parentLogic->OnAttached(childLogic.Get(), at.Get(), userData);
    }
    return true;
}

bool EntityManager::DetachEntity(int childId, UserData userData) {
    if (m_ShuttingDown) {
        return false;
    }
    return Detach(childId, userData);
}

// Shared by DetachEntity, AttachEntity and Hide. It does not test for shutdown, since the hides
// made by the destructor still have to detach entities.
bool EntityManager::Detach(int childId, const UserData& userData) {
    EntityRecord* child = FindShown(childId);
    if (!child || !child->parentId) {
        return false;
    }
    const int parentId = *child->parentId;
    // Both sides of the link are cut before any callback runs, so a nested Detach of the same
    // child finds no parent and returns false.
    child->parentId.reset();
    EntityRecord* parent = FindShown(parentId);
    engine::Handle<EntityLogic> parentLogic;
    if (parent) {
        std::erase(parent->childIds, childId);
        parentLogic = parent->logic;
    }
    // The handles are taken before the callbacks, after which `child` and `parent` may point to
    // erased records.
    const engine::Handle<EntityLogic> childLogic = child->logic;
    if (childLogic) {
        childLogic->OnDetachFrom(parentLogic.Get(), userData);
    }
    if (parentLogic && childLogic) {
        parentLogic->OnDetached(childLogic.Get(), userData);
    }
    return true;
}

void EntityManager::DetachChildEntities(int parentId, UserData userData) {
    const EntityRecord* parent = FindShown(parentId);
    if (m_ShuttingDown || !parent) {
        return;
    }
    // A copy, because Detach removes ids from the parent's own list.
    const std::vector<int> children = parent->childIds;
    for (const int childId : children) {
        const EntityRecord* child = FindShown(childId);
        // A callback of an earlier child may have detached this one or moved it to another parent;
        // it is then left alone.
        if (child && child->parentId == parentId) {
            Detach(childId, userData);
        }
    }
}

EntityLogic* EntityManager::GetParentEntity(int childId) const {
    const EntityRecord* child = FindShown(childId);
    return child && child->parentId ? GetEntity(*child->parentId) : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetChildEntities(int parentId) const {
    std::vector<EntityLogic*> children;
    if (const EntityRecord* parent = FindShown(parentId)) {
        // Children come in the order they were attached, as AttachEntity adds them at the end.
        for (const int childId : parent->childIds) {
            if (EntityLogic* child = GetEntity(childId)) {
                children.push_back(child);
            }
        }
    }
    return children;
}

// Cuts the links without callbacks, for a record that is about to be erased. A link left behind
// would lead to whatever entity is later shown with this id.
void EntityManager::Unlink(int entityId, EntityRecord& record) {
    if (record.parentId) {
        if (EntityRecord* parent = FindShown(*record.parentId)) {
            std::erase(parent->childIds, entityId);
        }
        record.parentId.reset();
    }
    for (const int childId : record.childIds) {
        if (EntityRecord* child = FindShown(childId); child && child->parentId == entityId) {
            child->parentId.reset();
        }
    }
    record.childIds.clear();
}

// Expired instances go first, then the oldest beyond the capacity. They leave the pool before they
// are destroyed, so that their logic's OnDestroy finds nothing to drop.
void EntityManager::ReleaseUnused(EntityGroup& group) {
    std::vector<engine::Handle<EntityLogic>> doomed;
    std::erase_if(group.m_Pool, [&](const EntityGroup::PooledInstance& instance) {
        if (!instance.logic) {
            return true;
        }
        // With an expire time of 60, an instance hidden at 100 goes at the first release from 160
        // on.
        if (m_RealClock - instance.hiddenAt >= group.GetInstanceExpireTime()) {
            doomed.push_back(instance.logic);
            return true;
        }
        return false;
    });
    // A negative capacity counts as 0, which empties the pool; converted directly to an unsigned
    // size it would become a huge limit.
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, group.GetInstanceCapacity()));
    if (group.m_Pool.size() > capacity) {
        const auto excess = static_cast<std::ptrdiff_t>(group.m_Pool.size() - capacity);
        // The front of the pool is the oldest: with 5 instances and a capacity of 3, the first two
        // go.
        for (auto it = group.m_Pool.begin(); it != group.m_Pool.begin() + excess; ++it) {
            doomed.push_back(it->logic);
        }
        group.m_Pool.erase(group.m_Pool.begin(), group.m_Pool.begin() + excess);
    }
    for (const auto& logic : doomed) {
        // Destroying an earlier entry may have taken this one along, hence the second look through
        // the handle.
        if (EntityLogic* entity = logic.Get()) {
            m_World.DestroyImmediate(entity->GetGameObject());
        }
    }
}

// Called from a logic's OnDestroy, whether it was shown or pooled. A shown entity is dropped
// without OnHide or the hideComplete callback.
void EntityManager::OnLogicDestroyed(EntityLogic& logic) {
    if (m_ShuttingDown) {
        return;
    }
    const int id = logic.Id();
    // The id alone is not enough: a pooled logic keeps its last id, and another instance may be
    // shown with it now.
    if (EntityRecord* record = FindShown(id); record && record->logic.Get() == &logic) {
        spdlog::warn("entity {} ('{}') was destroyed while shown; the entity manager drops it", id,
                     record->assetName);
        Unlink(id, *record);
        --record->group->m_EntityCount;
        m_ShowOrder.erase(record->serial);
        m_Entities.erase(id);
    }
    for (const auto& group : m_Groups) {
        std::erase_if(group->m_Pool, [&logic](const EntityGroup::PooledInstance& instance) {
            return !instance.logic || instance.logic.Get() == &logic;
        });
    }
}

// Also finds an entity that is being hidden, so callers that care test `hiding` themselves. The
// pointer must be fetched again after a callback, which may erase the record.
EntityManager::EntityRecord* EntityManager::FindShown(int entityId) {
    const auto it = m_Entities.find(entityId);
    return it == m_Entities.end() ? nullptr : &it->second;
}

const EntityManager::EntityRecord* EntityManager::FindShown(int entityId) const {
    const auto it = m_Entities.find(entityId);
    return it == m_Entities.end() ? nullptr : &it->second;
}

// True while the id still belongs to the same show; a later show of that id has another serial.
bool EntityManager::IsCurrent(int entityId, std::uint64_t serial) const {
    const EntityRecord* record = FindShown(entityId);
    return record && record->serial == serial;
}

// Returns a copy, so callers may hide entities while walking it. Callers look the ids up with
// at(), which relies on m_ShowOrder and m_Entities holding the same entities.
std::vector<int> EntityManager::IdsInShowOrder() const {
    std::vector<int> ids;
    ids.reserve(m_ShowOrder.size());
    for (const auto& entry : m_ShowOrder) {
        ids.push_back(entry.second);
    }
    return ids;
}

}  // namespace framework
