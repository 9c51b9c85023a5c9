#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/core/UserData.h"

#include <string>

namespace engine {
class Transform;
}  // namespace engine

namespace framework {

class EntityGroup;
class EntityManager;

/// Base of every entity's logic: a behaviour that the EntityManager adds to the root object of the
/// entity's instance and keeps with that instance while it is pooled. The manager drives the entity
/// callbacks below (not the engine's Update); subclasses override them and call the base first.
/// A pooled instance is initialised once and then shown and hidden many times, with a new id each
/// time it is shown.
class EntityLogic : public engine::Behaviour {
public:
    ~EntityLogic() override;

    /// The id of the current (or, once hidden, the last) show; 0 before the first.
    int Id() const { return m_Id; }

    /// The group the entity was shown in; null before the first show.
    EntityGroup* GetEntityGroup() const { return m_Group; }

    /// The asset the instance was built from.
    const std::string& GetEntityAssetName() const { return m_AssetName; }

    /// The manager that shows this entity; null before the first show or once the manager is gone.
    EntityManager* GetEntityManager() const;

    /// True from the base OnShow to the base OnHide.
    bool IsAvailable() const { return m_Available; }

    /// Whether the entity is visible (its object active); false while not available.
    bool IsVisible() const { return m_Available && m_Visible; }

    /// Shows or hides the entity's object without hiding the entity; refused (logged) while not
    /// available.
    void SetVisible(bool visible);

protected:
    /// Once per pooled instance, before its first OnShow.
    virtual void OnInit(const UserData& userData);

    /// After OnHide, when the hidden instance goes back to its group's pool.
    virtual void OnRecycle();

    /// On every show; the base makes the entity available and visible.
    virtual void OnShow(const UserData& userData);

    /// On every hide (after its attached children are hidden and it is detached from its parent);
    /// the base makes the entity invisible and unavailable. `isShutdown` is true when the manager
    /// itself goes away.
    virtual void OnHide(bool isShutdown, const UserData& userData);

    /// After `child` has been attached under this entity, at `parentTransform`.
    virtual void OnAttached(EntityLogic* child, engine::Transform* parentTransform, const UserData& userData);

    /// After `child` has been detached from this entity.
    virtual void OnDetached(EntityLogic* child, const UserData& userData);

    /// When this entity is attached under `parent`; the base moves this entity's transform under
    /// `parentTransform`, keeping its local position, rotation and scale.
    virtual void OnAttachTo(EntityLogic* parent, engine::Transform* parentTransform,
                            const UserData& userData);

    /// When this entity is detached from `parent`; the base moves this entity's transform to the root
    /// of its scene, keeping its world pose.
    virtual void OnDetachFrom(EntityLogic* parent, const UserData& userData);

    /// Once per manager update while shown, with game and real seconds since the last update.
    virtual void OnUpdate(float elapsedSeconds, float realElapsedSeconds);

    /// Applies a change of SetVisible; the base activates or deactivates the entity's object.
    virtual void OnSetVisible(bool visible);

private:
    friend class EntityManager;

    // The instance's end is the manager's business (it drops the entity); subclasses use OnHide.
    void OnDestroy() final;

    int m_Id = 0;
    EntityGroup* m_Group = nullptr;
    std::string m_AssetName;
    engine::Handle<EntityManager> m_Manager;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace framework
