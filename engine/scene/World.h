#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Transform;

/// The root of the scene graph: owns the loaded scenes and the one persistent scene, and drives the
/// behaviours' lifecycle for the engine's frame loop. Each frame the loop calls FixedUpdateBehaviours
/// (once per physics step), UpdateBehaviours, LateUpdateBehaviours, then EndFrame.
///
/// Every callback may create, destroy, enable, disable, activate or re-parent anything: a behaviour
/// added during a phase gets no call of that phase and starts in the next one; one destroyed before its
/// turn is skipped; none is called twice in a phase. Destroying the object or component whose callback
/// is running with the *Immediate forms is not allowed; use the deferred ones.
class World {
public:
    /// An empty world: only the persistent scene, which starts as the active scene.
    World();
    /// Destroys every object of every scene, persistent one included, with the usual callbacks.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an active object with only a Transform: under `parent` if given (in the parent's scene),
    /// else as a root of `scene`, else as a root of the active scene.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);

    /// Creates an empty loaded scene; it does not become the active scene.
    Scene* CreateScene(std::string name);

    /// Destroys the scene's objects at once (OnDisable, OnDestroy) and then the scene. The persistent
    /// scene is refused with an error log. If it was active, the most recent other loaded scene (or the
    /// persistent one) becomes active. Returns false if nothing was unloaded.
    bool UnloadScene(Scene* scene);

    /// The loaded scenes in creation order, without the persistent scene.
    std::vector<Scene*> GetScenes() const;

    /// The first loaded scene (persistent one included) of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;

    /// The scene that is never unloaded ("DontDestroyOnLoad"); lives as long as the world.
    Scene* GetPersistentScene() const { return m_PersistentScene.get(); }

    /// Where new root objects go by default; the persistent scene until another is set.
    Scene* GetActiveScene() const { return m_ActiveScene; }

    /// Sets the active scene; unloading or foreign scenes are refused with an error log.
    void SetActiveScene(Scene* scene);

    /// Moves a root object (with its children) into another loaded scene; non-roots are refused.
    void MoveGameObjectToScene(GameObject* object, Scene* scene);

    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    /// Destroys the object and its children at the end of the frame (EndFrame). Null is ignored.
    void Destroy(GameObject* object);

    /// Destroys the object and its children now: OnDisable on those active-and-enabled, then OnDestroy
    /// on those that were awoken, then the objects. Does nothing if it is already being destroyed.
    void DestroyImmediate(GameObject* object);

    /// Removes a component at the end of the frame. The Transform is refused with an error log.
    void DestroyComponent(Component* component);

    /// Removes a component now (OnDisable and OnDestroy first, for a behaviour).
    void DestroyComponentImmediate(Component* component);

    /// Runs pending Starts, then FixedUpdate on every started, active-and-enabled behaviour.
    void FixedUpdateBehaviours();

    /// Runs pending Starts, then Update on every started, active-and-enabled behaviour.
    void UpdateBehaviours();

    /// LateUpdate on every started, active-and-enabled behaviour.
    void LateUpdateBehaviours();

    /// Carries out the destroys requested during the frame, including those requested while doing so.
    void EndFrame();

    /// Called after a behaviour stops being active-and-enabled (after its OnDisable) and when it is
    /// destroyed (after its OnDestroy); a destroyed live behaviour therefore gets two calls.
    void SetBehaviourDisabledHook(std::function<void(Behaviour*)> hook) {
        m_BehaviourDisabledHook = std::move(hook);
    }

    /// Every T on objects of all loaded scenes (persistent last), depth-first; inactive objects only if
    /// asked for.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> matches;
        for (const Scene* scene : AllScenes()) {
            for (const auto& root : scene->m_Roots) {
                for (T* match : root->GetComponentsInChildren<T>(includeInactive)) {
                    matches.push_back(match);
                }
            }
        }
        return matches;
    }

    /// Lists a component so that FindListed finds it without a walk over every object: for the few
    /// of a kind (the UI's canvases) that are looked up every frame among thousands of objects. A
    /// component lists itself while it is awake and takes itself off in OnDestroy.
    void List(Component* component, std::type_index kind);
    void Unlist(Component* component, std::type_index kind);

    /// What FindObjectsOfType<T>() answers (active objects, hierarchy order), for a listed kind.
    template <class T>
    std::vector<T*> FindListed() const {
        std::vector<T*> matches;
        for (Component* component : ListedInHierarchyOrder(typeid(T))) {
            matches.push_back(static_cast<T*>(component));
        }
        return matches;
    }

    /// The first T that FindObjectsOfType would list, or null.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* scene : AllScenes()) {
            for (const auto& root : scene->m_Roots) {
                if (T* match = root->GetComponentInChildren<T>(includeInactive)) {
                    return match;
                }
            }
        }
        return nullptr;
    }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;

    std::vector<Scene*> AllScenes() const;

    std::vector<Component*> ListedInHierarchyOrder(std::type_index kind) const;

    // Pre-order walk over an object and everything below it, inactive ones included.
    static void ForEachInHierarchy(GameObject* object, const std::function<void(GameObject&)>& visit);

    // Recomputes ActiveInHierarchy below `root` and brings each affected behaviour up to date.
    void RefreshActivation(GameObject* root);
    void CollectActivationChanges(GameObject* object, bool parentActive,
                                  std::vector<Handle<Behaviour>>& changed);

    // Calls whichever of Awake, OnEnable, OnDisable the behaviour's current state calls for.
    void SyncBehaviour(Behaviour* behaviour);

    // Marks the behaviour destroyed and calls OnDestroy (if awoken) and the hook.
    void FinishBehaviour(Behaviour* behaviour);

    void NotifyDisabled(Behaviour* behaviour);

    // The lists a behaviour is walked in: those yet to start, and one per update phase.
    enum BehaviourList : std::size_t { Unstarted, FixedUpdateList, UpdateList, LateUpdateList, ListCount };

    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviours(GameObject* object);
    void UnregisterBehaviour(Behaviour* behaviour);
    // Takes the behaviour out of one list; its slot is nulled until the list is next compacted.
    void Unlist(Behaviour* behaviour, BehaviourList list);
    void CompactBehaviours();

    void RunPendingStarts();
    void RunPhase(void (Behaviour::*callback)(), BehaviourList list, std::uint8_t phase,
                  const char* phaseName);

    void ReleaseSceneIfDone(Scene* scene);
    void PickActiveSceneAfterUnloading(const Scene* leaving);

    int m_NextSceneHandle = 1;
    std::unique_ptr<Scene> m_PersistentScene;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_ActiveScene = nullptr;

    // Behaviours in order of addition, per list: every behaviour starts in all of them, leaves the
    // first once started and a phase's once it shows it does nothing there. Slots of removed ones
    // are nulled while a phase runs and squeezed out before the next, so indices stay stable during
    // iteration.
    std::array<std::vector<Behaviour*>, ListCount> m_Lists;
    std::array<bool, ListCount> m_ListHasGaps{};
    bool m_RunningPhase = false;

    std::vector<Handle<GameObject>> m_PendingObjectDestroys;
    std::vector<Handle<Component>> m_PendingComponentDestroys;

    std::function<void(Behaviour*)> m_BehaviourDisabledHook;

    std::unordered_map<std::type_index, std::vector<Component*>> m_Listed;
};

}  // namespace engine
