#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObjectSettings.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Scene;
class World;

/// A named node of the scene graph: a Transform, further components in the order they were added, and
/// child objects in order. It owns its components and its children; the World (through a Scene) owns
/// the roots. Create with World::CreateGameObject, destroy with World::Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Sets name, layer and active flag (with the usual callbacks); a bad layer is logged and skipped.
    void Apply(const GameObjectSettings& settings);

    /// The name; used by Transform::Find and the child lookups.
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// The layer, 0..31; defaults to 0.
    int GetLayer() const { return m_Layer; }

    /// Sets the layer; values outside 0..31 are refused with an error log.
    void SetLayer(int layer);

    /// The object's own active flag; defaults to true.
    bool ActiveSelf() const { return m_ActiveSelf; }

    /// Active itself and every ancestor active, and not being destroyed.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }

    /// Sets the own flag; behaviours below get Awake/OnEnable or OnDisable as their state changes.
    void SetActive(bool active);

    /// Never null.
    Transform* GetTransform() const { return m_Transform; }

    /// The world this object lives in.
    World* GetWorld() const { return m_World; }

    /// The scene whose root this object is or lies below.
    Scene* GetScene() const { return m_Scene; }

    /// Adds a component built from `args`, owned by this object. On an active object a behaviour gets
    /// Awake and OnEnable before this returns; Start waits for the next update.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its one Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    /// The first component that is a T, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    /// Every component that is a T, in order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    /// The first T on this object or a descendant, depth-first pre-order; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    /// Every T on this object and its descendants, depth-first pre-order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> matches;
        // Straight into one list: a walk over the whole world runs every frame (the renderer's).
        VisitHierarchy(includeInactive, [&matches](const GameObject& object) {
            for (const auto& component : object.m_Components) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    matches.push_back(match);
                }
            }
            return true;
        });
        return matches;
    }

    /// The first T on this object or its nearest ancestor that has one; inactive objects are skipped
    /// unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object; object = object->m_Parent) {
            if (!includeInactive && !object->m_ActiveInHierarchy) {
                continue;
            }
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

private:
    friend class Transform;
    friend class World;

    GameObject(World& world, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);

    // Pre-order walk; `visit` returns false to stop. Inactive subtrees are skipped unless asked for.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    // The vector that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;

    // Takes this object out of its owning list; the caller decides where it goes next.
    std::unique_ptr<GameObject> Release();

    void SetSceneRecursive(Scene* scene);

    World* m_World;
    Scene* m_Scene = nullptr;
    GameObject* m_Parent = nullptr;
    Transform* m_Transform = nullptr;
    std::string m_Name;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroying = false;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

}  // namespace engine
