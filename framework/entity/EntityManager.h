#pragma once

#include "engine/core/Object.h"
#include "framework/core/UserData.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityGroupSettings.h"
#include "framework/entity/EntityLogicType.h"
#include "framework/entity/EntityManagerCallbacks.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class PrefabDocument;
class Transform;
class World;
}  // namespace engine

namespace framework {

class EntityLogic;
class ResourceManager;

/// Shows, hides, pools and attaches the game's entities. An entity is an instance of a prefab asset
/// with an EntityLogic on its root, known by an id chosen by the caller.
///
/// Showing loads the asset through the resource loader (each asset is read and parsed once, then
/// kept), takes a hidden instance of the same asset and logic class from the group's pool or builds a
/// new one, and calls OnInit (new instances only) and OnShow. Every show completes inside a later
/// Update than the request, never inside ShowEntity: among the shows ready in one Update, higher
/// priority goes first, then earlier requests. Shown entities live in the active scene; hidden ones
/// wait deactivated under their group's root in the persistent scene until reused or released.
///
/// Main thread only. Any callback may show, hide, attach or detach entities. An entity whose object
/// is destroyed behind the manager's back (a scene unload) is dropped without callbacks.
class EntityManager : public engine::Object {
public:
    /// Observes `world`, `resources` and `registry`, which must outlive the manager.
    EntityManager(engine::World& world, ResourceManager& resources,
                  const engine::ComponentRegistry& registry);
    /// Hides every shown entity (OnHide with isShutdown true), then destroys every instance and the
    /// group roots; loads in flight end without a callback.
    ~EntityManager() override;

    /// The notifications of shows and hides; replaces the previous ones.
    void SetCallbacks(EntityManagerCallbacks callbacks) { m_Callbacks = std::move(callbacks); }

    /// Adds a group; false (logged) for an empty or taken name.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int priority);
    bool AddEntityGroup(const EntityGroupSettings& settings);
    /// True if a group of that name exists.
    bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
    /// The group of that name, or null; groups live as long as the manager.
    EntityGroup* GetEntityGroup(std::string_view name) const;
    /// Every group in the order added.
    std::vector<EntityGroup*> GetAllEntityGroups() const;

    /// Shows entity `entityId` of `assetName` with a default-constructed logic class T.
    template <class T>
    requires std::derived_from<T, EntityLogic> && std::default_initializable<T>
    void ShowEntity(int entityId, const std::string& assetName, const std::string& groupName,
                    int priority = 0, UserData userData = {}) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), assetName, groupName, priority, std::move(userData));
    }

    /// Requests a show; it ends with the show-success or show-failure notification inside a later
    /// Update. Refused (logged, failure notified in the next Update, the existing entity untouched):
    /// an id already shown or loading, an unknown group, an empty asset name or logic type.
    void ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                    const std::string& groupName, int priority = 0, UserData userData = {});

    /// Hides a shown entity (its attached children first, each detached before its OnHide), or
    /// cancels a loading one (its load is discarded when it arrives). False (logged) if the id is
    /// neither shown nor loading.
    bool HideEntity(int entityId, UserData userData = {});
    /// Hides the shown entity whose logic this is; false (logged) if it is not shown.
    bool HideEntity(EntityLogic* entity, UserData userData = {});
    /// Cancels every show still loading.
    void HideAllLoadingEntities();
    /// Hides every shown entity.
    void HideAllLoadedEntities(UserData userData = {});

    /// True if the entity is shown (not merely loading).
    bool HasEntity(int entityId) const;
    /// True if a show of the id is waiting for its asset or for the next Update.
    bool IsLoadingEntity(int entityId) const { return m_Loading.contains(entityId); }
    /// The logic of the shown entity, or null.
    EntityLogic* GetEntity(int entityId) const;
    /// The shown entities of that asset, in show order.
    std::vector<EntityLogic*> GetEntities(std::string_view assetName) const;
    /// Every shown entity, in show order.
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    /// The ids of the shows still loading, in request order.
    std::vector<int> GetAllLoadingEntityIds() const;
    /// Shown entities.
    int GetEntityCount() const { return static_cast<int>(m_Entities.size()); }

    /// Attaches a shown child under a shown parent, at the transform found by `parentTransformPath`
    /// below the parent's root (Transform::Find); an empty or unresolved path (logged) means the root.
    /// An attached child is first detached from its previous parent. Calls the child's OnAttachTo,
    /// then the parent's OnAttached. False (logged) for a missing entity, the same id twice or a loop.
    bool AttachEntity(int childId, int parentId, const std::string& parentTransformPath = {},
                      UserData userData = {});
    /// As above at a given transform below the parent's root (null, or one outside it, means the root).
    bool AttachEntity(int childId, int parentId, engine::Transform* parentTransform, UserData userData = {});
    /// Detaches the child from its parent: the child's OnDetachFrom, then the parent's OnDetached.
    /// False if the child is not shown or not attached.
    bool DetachEntity(int childId, UserData userData = {});
    /// Detaches every child of the parent.
    void DetachChildEntities(int parentId, UserData userData = {});
    /// The entity the child is attached to, or null.
    EntityLogic* GetParentEntity(int childId) const;
    /// The entities attached to the parent, in attach order.
    std::vector<EntityLogic*> GetChildEntities(int parentId) const;

    /// Once per frame: reports refused shows, completes the shows whose assets have arrived, calls
    /// OnUpdate of every shown entity, and releases unused pooled instances on each group's interval.
    void Update(float elapsedSeconds, float realElapsedSeconds);

private:
    friend class EntityLogic;

    using Clock = std::chrono::steady_clock;

    struct PendingShow {
        int entityId = 0;
        std::uint64_t serial = 0;
        EntityLogicType logicType;
        std::string assetName;
        std::string groupName;
        int priority = 0;
        UserData userData;
        Clock::time_point start;
        bool ready = false;  // the asset has arrived (document or error)
        std::shared_ptr<const engine::PrefabDocument> document;
        std::string error;
    };

    struct EntityRecord {
        engine::Handle<EntityLogic> logic;
        std::type_index logicType = typeid(void);  // as shown with; pooled instances are matched by it
        std::string assetName;
        EntityGroup* group = nullptr;
        std::uint64_t serial = 0;  // show order; also tells a later show of the same id apart
        std::optional<int> parentId;
        std::vector<int> childIds;
        bool hiding = false;
    };

    EntityRecord* FindShown(int entityId);
    const EntityRecord* FindShown(int entityId) const;
    bool IsCurrent(int entityId, std::uint64_t serial) const;
    std::vector<int> IdsInShowOrder() const;

    void RequestAsset(const std::string& assetName, int priority);
    void OnAssetArrived(const std::string& assetName, std::shared_ptr<const engine::PrefabDocument> document,
                        const std::string& error);

    void CompleteShow(PendingShow show);
    void ReportFailure(const PendingShow& show, const std::string& why);
    EntityLogic* TakePooled(EntityGroup& group, const std::string& assetName, std::type_index logicType);
    void MoveToActiveScene(engine::GameObject& object);
    void Park(EntityGroup& group, EntityLogic& logic, const std::string& assetName,
              std::type_index logicType);
    engine::GameObject* EnsureGroupRoot(EntityGroup& group);

    void Hide(int entityId, bool isShutdown, const UserData& userData);
    bool Detach(int childId, const UserData& userData);
    void Unlink(int entityId, EntityRecord& record);
    void ReleaseUnused(EntityGroup& group);

    // Called from EntityLogic::OnDestroy.
    void OnLogicDestroyed(EntityLogic& logic);

    engine::World& m_World;
    ResourceManager& m_Resources;
    const engine::ComponentRegistry& m_Registry;
    EntityManagerCallbacks m_Callbacks;

    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::map<int, EntityRecord> m_Entities;
    // Shown entities by serial: the order of every update, kept rather than sorted each frame.
    std::map<std::uint64_t, int> m_ShowOrder;
    std::map<int, PendingShow> m_Loading;
    std::vector<ShowEntityFailureInfo> m_Refusals;
    std::set<std::string, std::less<>> m_AssetsInFlight;
    std::map<std::string, std::shared_ptr<const engine::PrefabDocument>, std::less<>> m_Prefabs;

    std::uint64_t m_NextSerial = 1;
    double m_RealClock = 0.0;  // real seconds summed over updates; pool ages use it
    bool m_ShuttingDown = false;
};

}  // namespace framework
