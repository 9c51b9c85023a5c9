/*
 * Owns the scenes and drives the life of the objects and behaviours in them: creation, activation,
 * update passes and destruction. The caller runs the fixed, normal and late passes, and EndFrame
 * carries out the destroys that were queued meanwhile. Activation changes flow through
 * RefreshActivation into SyncBehaviour, and destruction goes through FinishBehaviour. Callbacks
 * may destroy objects, components or scenes, so state flags are set before a call and Handles are
 * used to notice what has gone. Behaviours sit as raw pointers in one list per phase, where
 * removal leaves a null slot that is compacted between passes.
 */
#include "engine/scene/World.h"

#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

}  // namespace

// Handle 0 is what makes a scene persistent for IsPersistent. The active scene is initialised from
// m_PersistentScene, so that member has to be initialised first.
World::World()
    : m_PersistentScene(new Scene(*this, PersistentSceneName, 0)), m_ActiveScene(m_PersistentScene.get()) {}

World::~World() {
    // Loaded scenes first, newest first, then the persistent one; callbacks may still use the world.
    while (!m_Scenes.empty()) {
        // The last scene is looked up anew on each turn, because callbacks run by UnloadScene may
        // create or remove scenes.
        Scene* scene = m_Scenes.back().get();
        if (!UnloadScene(scene)) {
            // Already unloading further up the stack: drop it without callbacks rather than loop.
            m_Scenes.pop_back();
        }
    }
    // Callbacks of the remaining objects may still create objects without naming a scene, and
    // those need a live scene to go to.
    m_ActiveScene = m_PersistentScene.get();
    while (!m_PersistentScene->m_Roots.empty()) {
        GameObject* root = m_PersistentScene->m_Roots.back().get();
        // DestroyImmediate returns at once for an object already being destroyed, so without this
        // branch the loop would never end.
        if (root->m_Destroying) {
            m_PersistentScene->m_Roots.pop_back();
            continue;
        }
        DestroyImmediate(root);
    }
}

// Picks the scene in a fixed order: the parent's, then the given one, then the active one. A
// parent or scene that cannot be used is logged and dropped, so an object is still created and
// returned.
GameObject* World::CreateGameObject(std::string name, Transform* parent, Scene* scene) {
    GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    if (parentObject && parentObject->m_World != this) {
        spdlog::error("CreateGameObject '{}': parent '{}' belongs to another world; creating a root instead",
                      name, parentObject->GetName());
        parentObject = nullptr;
    }
    if (parentObject && scene && scene != parentObject->m_Scene) {
        spdlog::warn("CreateGameObject '{}': the parent's scene '{}' wins over scene '{}'", name,
                     parentObject->m_Scene->GetName(), scene->GetName());
    }
    if (!parentObject && scene && (scene->m_World != this || scene->m_Unloading)) {
        spdlog::error("CreateGameObject '{}': scene '{}' is not loaded in this world; using the active scene",
                      name, scene->GetName());
        scene = nullptr;
    }

    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->m_Parent = parentObject;
    raw->m_Scene = parentObject ? parentObject->m_Scene : (scene ? scene : m_ActiveScene);
    // A child added by a callback while its parent is being destroyed joins the destruction: it
    // starts inactive, so its behaviours are not awoken, and DestroyImmediate finds them on its
    // next round.
    raw->m_Destroying = parentObject && parentObject->m_Destroying;
    raw->m_ActiveInHierarchy = !raw->m_Destroying && (!parentObject || parentObject->m_ActiveInHierarchy);
    (parentObject ? parentObject->m_Children : raw->m_Scene->m_Roots).push_back(std::move(object));
    return raw;
}

// Handles only count up, so one is not reused after its scene is gone. The new scene goes to the
// end of the list and does not become the active one.
Scene* World::CreateScene(std::string name) {
    m_Scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), m_NextSceneHandle++)));
    return m_Scenes.back().get();
}

// Destroys the roots one by one and then frees the scene. The result is false when the request is
// refused or the scene is already unloading, and true once unloading was carried out by this call.
bool World::UnloadScene(Scene* scene) {
    if (!scene) {
        spdlog::error("UnloadScene: no scene given");
        return false;
    }
    if (scene->m_World != this) {
        spdlog::error("UnloadScene: scene '{}' belongs to another world", scene->GetName());
        return false;
    }
    if (scene->IsPersistent()) {
        spdlog::error("UnloadScene: the persistent scene is never unloaded");
        return false;
    }
    if (scene->m_Unloading) {
        return false;
    }
    // Set before any callback runs, so that a nested UnloadScene returns early, the scene vanishes
    // from GetScenes and it can no longer be made active.
    scene->m_Unloading = true;
    PickActiveSceneAfterUnloading(scene);

    // Callbacks may add roots to the scene or finish it off themselves, so look afresh every time.
    Handle<Scene> alive(scene);
    while (alive) {
        const auto next =
            std::find_if(scene->m_Roots.begin(), scene->m_Roots.end(),
                         [](const std::unique_ptr<GameObject>& root) { return !root->m_Destroying; });
        // Roots already being destroyed further up the stack are skipped. If such a root is still
        // there, the scene outlives this call and is freed by the outer DestroyImmediate when it
        // removes that root.
        if (next == scene->m_Roots.end()) {
            break;
        }
        DestroyImmediate(next->get());
    }
    if (alive) {
        ReleaseSceneIfDone(scene);
    }
    return true;
}

std::vector<Scene*> World::GetScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes) {
        if (!scene->m_Unloading) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

// Loaded scenes are searched in creation order and the persistent one last, so the oldest of
// several scenes with the same name wins. Scenes that are unloading are not found.
Scene* World::GetSceneByName(std::string_view name) const {
    for (Scene* scene : AllScenes()) {
        if (scene->GetName() == name) {
            return scene;
        }
    }
    return nullptr;
}

// The active scene receives new objects that have neither a parent nor a scene given. Refusing an
// unloading scene here keeps CreateGameObject from adding roots to one by default.
void World::SetActiveScene(Scene* scene) {
    if (!scene || scene->m_World != this || scene->m_Unloading) {
        spdlog::error("SetActiveScene: '{}' is not a loaded scene of this world",
                      scene ? scene->GetName() : std::string("(none)"));
        return;
    }
    m_ActiveScene = scene;
}

void World::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene) {
        spdlog::error("MoveGameObjectToScene: needs both an object and a scene");
        return;
    }
    if (object->m_World != this || scene->m_World != this || scene->m_Unloading) {
        spdlog::error("MoveGameObjectToScene: '{}' or scene '{}' is not loaded in this world",
                      object->GetName(), scene->GetName());
        return;
    }
    if (object->m_Parent) {
        spdlog::error("MoveGameObjectToScene: '{}' is not a root object", object->GetName());
        return;
    }
    if (object->m_Destroying) {
        spdlog::error("MoveGameObjectToScene: '{}' is being destroyed", object->GetName());
        return;
    }
    if (object->m_Scene == scene) {
        return;
    }
    // Remembered because SetSceneRecursive replaces the object's scene, and the old one is still
    // needed below.
    Scene* previous = object->m_Scene;
    scene->m_Roots.push_back(object->Release());
    object->SetSceneRecursive(scene);
    // A callback may move the last root out of a scene that is unloading; the scene is then freed
    // here, and UnloadScene notices through its Handle.
    ReleaseSceneIfDone(previous);
}

// Works for root objects only, since MoveGameObjectToScene refuses an object with a parent.
void World::DontDestroyOnLoad(GameObject* object) {
    MoveGameObjectToScene(object, m_PersistentScene.get());
}

// Only queues the object; it stays active until EndFrame. Queuing it twice does no harm, because
// the second Handle is empty by the time it is reached and DestroyImmediate ignores null.
void World::Destroy(GameObject* object) {
    if (object) {
        m_PendingObjectDestroys.emplace_back(object);
    }
}

// Runs in stages: mark the subtree, deactivate it, finish its behaviours in rounds, unregister
// them, then free the object. The marking comes first so that callbacks see the whole subtree as
// going away.
void World::DestroyImmediate(GameObject* object) {
    if (!object) {
        return;
    }
    if (object->m_World != this) {
        spdlog::error("DestroyImmediate: '{}' belongs to another world", object->GetName());
        return;
    }
    // Also stops recursion when a callback tries to destroy this object or one of its descendants
    // again, since all of them are marked.
    if (object->m_Destroying) {
        return;
    }
    Handle<GameObject> alive(object);
    // The mark also makes SetParent and MoveGameObjectToScene refuse these objects, so they cannot
    // be moved out halfway through.
    ForEachInHierarchy(object, [](GameObject& each) { each.m_Destroying = true; });
    RefreshActivation(object);  // OnDisable for everything that was running

    // OnDestroy may add components or children; keep going until every behaviour below has finished.
    for (;;) {
        // Collected first and run afterwards, because a callback may add children or components,
        // which must not happen while ForEachInHierarchy iterates over those lists.
        std::vector<Handle<Behaviour>> unfinished;
        ForEachInHierarchy(object, [&unfinished](GameObject& each) {
            for (const auto& component : each.m_Components) {
                auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                if (behaviour && !behaviour->m_DestroyCalled) {
                    unfinished.emplace_back(behaviour);
                }
            }
        });
        if (unfinished.empty()) {
            break;
        }
        for (const Handle<Behaviour>& handle : unfinished) {
            // Checked again because the callback of an earlier behaviour in this round may have
            // destroyed or finished this one.
            if (Behaviour* behaviour = handle.Get(); behaviour && !behaviour->m_DestroyCalled) {
                FinishBehaviour(behaviour);
            }
        }
        if (!alive) {
            return;  // a callback unloaded the whole scene under us
        }
    }

    // The phase lists hold raw pointers, so the slots have to be nulled before the behaviours are
    // freed.
    UnregisterBehaviours(object);
    // Read before the object is freed. Only removing a root can empty a scene's root list, so a
    // child needs no check afterwards.
    Scene* scene = object->m_Parent ? nullptr : object->m_Scene;
    object->Release().reset();
    if (scene) {
        ReleaseSceneIfDone(scene);
    }
}

void World::DestroyComponent(Component* component) {
    if (!component) {
        return;
    }
    // Tested here as well as in DestroyComponentImmediate, so the error is logged at the faulty
    // call rather than at the end of the frame.
    if (dynamic_cast<Transform*>(component)) {
        spdlog::error("DestroyComponent: the Transform of '{}' cannot be removed; destroy the object instead",
                      component->GetGameObject()->GetName());
        return;
    }
    m_PendingComponentDestroys.emplace_back(component);
}

// Non-behaviour components are simply removed from their owner; a behaviour first gets its closing
// callbacks and leaves the phase lists.
void World::DestroyComponentImmediate(Component* component) {
    if (!component) {
        return;
    }
    GameObject* owner = component->GetGameObject();
    if (!owner || owner->m_World != this) {
        spdlog::error("DestroyComponentImmediate: the component is not on an object of this world");
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        spdlog::error(
            "DestroyComponentImmediate: the Transform of '{}' cannot be removed; destroy the object "
            "instead",
            owner->GetName());
        return;
    }
    Handle<Component> alive(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->m_Destroying) {
            return;
        }
        // Set before any callback, so that SyncBehaviour does not awaken a component on its way
        // out and a nested call for it returns above.
        behaviour->m_Destroying = true;
        SyncBehaviour(behaviour);
        // OnDisable may itself have led to the destruction of the owner, in which case the
        // behaviour may be gone or already finished.
        if (alive && !behaviour->m_DestroyCalled) {
            FinishBehaviour(behaviour);
        }
        if (!alive) {
            return;
        }
        UnregisterBehaviour(behaviour);
    }
    auto& components = owner->m_Components;
    const auto it = std::find_if(
        components.begin(), components.end(),
        [component](const std::unique_ptr<Component>& owned) { return owned.get() == component; });
    // Moved out before the erase, so the component's destructor runs at the end of the function,
    // when the owner's list is already consistent.
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
}

void World::FixedUpdateBehaviours() {
    RunPendingStarts();
    RunPhase(&Behaviour::FixedUpdate, FixedUpdateList, Behaviour::FixedUpdatePhase, "FixedUpdate");
}

void World::UpdateBehaviours() {
    RunPendingStarts();
    RunPhase(&Behaviour::Update, UpdateList, Behaviour::UpdatePhase, "Update");
}

// Runs no pending starts, so a behaviour that became live during Update waits for the next start
// pass before it gets its first LateUpdate.
void World::LateUpdateBehaviours() {
    RunPhase(&Behaviour::LateUpdate, LateUpdateList, Behaviour::LateUpdatePhase, "LateUpdate");
}

void World::EndFrame() {
    // Callbacks may queue further destroys, so this repeats until a round adds none.
    while (!m_PendingComponentDestroys.empty() || !m_PendingObjectDestroys.empty()) {
        // The queue is moved into a local, since a callback that calls DestroyComponent would
        // otherwise grow the vector being iterated.
        const std::vector<Handle<Component>> components = std::move(m_PendingComponentDestroys);
        m_PendingComponentDestroys.clear();
        for (const Handle<Component>& handle : components) {
            DestroyComponentImmediate(handle.Get());
        }
        const std::vector<Handle<GameObject>> objects = std::move(m_PendingObjectDestroys);
        m_PendingObjectDestroys.clear();
        for (const Handle<GameObject>& handle : objects) {
            DestroyImmediate(handle.Get());
        }
    }
    CompactBehaviours();
}

// Adding the same component twice under one kind has no effect. The lists hold raw pointers that
// ListedInHierarchyOrder follows, so a component must be unlisted before it is freed.
void World::List(Component* component, std::type_index kind) {
    auto& listed = m_Listed[kind];
    if (std::find(listed.begin(), listed.end(), component) == listed.end()) {
        listed.push_back(component);
    }
}

void World::Unlist(Component* component, std::type_index kind) {
    const auto it = m_Listed.find(kind);
    if (it != m_Listed.end()) {
        std::erase(it->second, component);
    }
}

std::vector<Component*> World::ListedInHierarchyOrder(std::type_index kind) const {
    const auto it = m_Listed.find(kind);
    if (it == m_Listed.end()) {
        return {};
    }
    // Each one's place as the scene's position among all scenes, then sibling indices from its root
    // down: compared as sequences, that is the order of a depth-first walk.
    const std::vector<Scene*> scenes = AllScenes();
    std::vector<std::pair<std::vector<int>, Component*>> placed;
    for (Component* component : it->second) {
        const GameObject* object = component->GetGameObject();
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        // The second child of the third root in the first scene gets {0, 2, 1}. That sorts after
        // its parent's {0, 2}, which is a prefix of it, and before the next root's {0, 3}.
        std::vector<int> place;
        for (const Transform* at = object->GetTransform(); at; at = at->GetParent()) {
            place.push_back(at->GetSiblingIndex());
        }
        const auto scene = std::find(scenes.begin(), scenes.end(), object->GetScene());
        // A scene that is unloading is missing from AllScenes, so find returns the end and its
        // objects sort after those of the other scenes.
        place.push_back(static_cast<int>(scene - scenes.begin()));
        // The indices were gathered from the object upwards with the scene last; reversed, they
        // read from the scene down.
        std::reverse(place.begin(), place.end());
        placed.emplace_back(std::move(place), component);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Component*> ordered;
    ordered.reserve(placed.size());
    for (auto& entry : placed) {
        ordered.push_back(entry.second);
    }
    return ordered;
}

std::vector<Scene*> World::AllScenes() const {
    std::vector<Scene*> scenes = GetScenes();
    scenes.push_back(m_PersistentScene.get());
    return scenes;
}

// Visits a parent before its children. The visitor must not add or remove children, because the
// child lists are being iterated.
void World::ForEachInHierarchy(GameObject* object, const std::function<void(GameObject&)>& visit) {
    visit(*object);
    for (const auto& child : object->m_Children) {
        ForEachInHierarchy(child.get(), visit);
    }
}

void World::RefreshActivation(GameObject* root) {
    std::vector<Handle<Behaviour>> changed;
    CollectActivationChanges(root, !root->m_Parent || root->m_Parent->m_ActiveInHierarchy, changed);
    // The flags of the whole subtree are settled before any callback runs, so callbacks see a
    // consistent hierarchy; each behaviour is then brought in line with whatever state it finds.
    for (const Handle<Behaviour>& handle : changed) {
        // The Handle is empty if the callback of an earlier behaviour destroyed this one.
        if (Behaviour* behaviour = handle.Get()) {
            SyncBehaviour(behaviour);
        }
    }
}

void World::CollectActivationChanges(GameObject* object, bool parentActive,
                                     std::vector<Handle<Behaviour>>& changed) {
    // An object being destroyed counts as inactive, which is how DestroyImmediate switches off a
    // whole subtree with a single RefreshActivation.
    const bool active = parentActive && object->m_ActiveSelf && !object->m_Destroying;
    if (active == object->m_ActiveInHierarchy) {
        return;  // nothing below can change either
    }
    object->m_ActiveInHierarchy = active;
    for (const auto& component : object->m_Components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            changed.emplace_back(behaviour);
        }
    }
    for (const auto& child : object->m_Children) {
        CollectActivationChanges(child.get(), active, changed);
    }
}

// Brings the callbacks a behaviour has received in line with its current state. m_Live means that
// OnEnable was delivered without a matching OnDisable yet, so calling this again without a change
// does nothing.
void World::SyncBehaviour(Behaviour* behaviour) {
    Handle<Behaviour> alive(behaviour);
    // Only the object's activity counts here, not whether the behaviour is enabled, so a disabled
    // behaviour on an active object is awoken too.
    if (!behaviour->m_Awoken && !behaviour->m_Destroying && behaviour->GetGameObject()->m_ActiveInHierarchy) {
        behaviour->m_Awoken = true;
        behaviour->Awake();
        if (!alive) {
            return;
        }
    }
    // Re-read the state after every callback: the callback may have changed it, and the nested
    // change has then already made its own calls.
    const bool wanted = behaviour->IsActiveAndEnabled();
    if (wanted && !behaviour->m_Live) {
        // Changed before the callback, so that a nested sync from inside OnEnable does not deliver
        // it a second time.
        behaviour->m_Live = true;
        behaviour->OnEnable();
    } else if (!wanted && behaviour->m_Live) {
        behaviour->m_Live = false;
        behaviour->OnDisable();
        // If OnDisable switched the behaviour back on, it is live again and the hook is not told.
        if (alive && !behaviour->m_Live) {
            NotifyDisabled(behaviour);
        }
    }
}

void World::FinishBehaviour(Behaviour* behaviour) {
    Handle<Behaviour> alive(behaviour);
    behaviour->m_Destroying = true;
    // Set before the callbacks, so that neither DestroyImmediate's rounds nor a nested destroy
    // finishes the behaviour twice.
    behaviour->m_DestroyCalled = true;
    if (behaviour->m_Live) {
        behaviour->m_Live = false;
        behaviour->OnDisable();
        if (!alive) {
            return;
        }
    }
    // A behaviour that was never awoken gets no OnDestroy, which keeps the two callbacks paired.
    if (behaviour->m_Awoken) {
        behaviour->OnDestroy();
        if (!alive) {
            return;
        }
    }
    // Runs even for a behaviour that was never live, and again for one that SyncBehaviour has just
    // disabled, so the hook has to cope with repeated calls.
    NotifyDisabled(behaviour);
}

void World::NotifyDisabled(Behaviour* behaviour) {
    if (m_BehaviourDisabledHook) {
        m_BehaviourDisabledHook(behaviour);
    }
}

// Puts the behaviour at the end of every phase list and remembers its position in each, so Unlist
// can find the slot without searching. A second registration would overwrite those positions.
void World::RegisterBehaviour(Behaviour* behaviour) {
    static_assert(std::tuple_size_v<decltype(behaviour->m_ListIndex)> == ListCount);
    for (std::size_t list = 0; list < ListCount; ++list) {
        behaviour->m_ListIndex[list] = m_Lists[list].size();
        m_Lists[list].push_back(behaviour);
    }
}

void World::UnregisterBehaviours(GameObject* object) {
    ForEachInHierarchy(object, [this](GameObject& each) {
        for (const auto& component : each.m_Components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                UnregisterBehaviour(behaviour);
            }
        }
    });
}

void World::UnregisterBehaviour(Behaviour* behaviour) {
    for (std::size_t list = 0; list < ListCount; ++list) {
        Unlist(behaviour, static_cast<BehaviourList>(list));
    }
}

void World::Unlist(Behaviour* behaviour, BehaviourList list) {
    std::size_t& index = behaviour->m_ListIndex[list];
    // An index of SIZE_MAX fails the range test, so removing a behaviour twice does nothing.
    if (index < m_Lists[list].size() && m_Lists[list][index] == behaviour) {
        // The slot is nulled rather than erased, because erasing would shift the entries a running
        // pass has yet to visit and make the stored indices of later behaviours wrong.
        m_Lists[list][index] = nullptr;
        m_ListHasGaps[list] = true;
    }
    index = SIZE_MAX;
}

void World::CompactBehaviours() {
    // A running pass counts on fixed positions, so the gaps wait until the next pass begins or a
    // later EndFrame.
    if (m_RunningPhase) {
        return;
    }
    for (std::size_t list = 0; list < ListCount; ++list) {
        if (!m_ListHasGaps[list]) {
            continue;
        }
        std::vector<Behaviour*>& behaviours = m_Lists[list];
        std::erase(behaviours, nullptr);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            // Entries behind a gap have moved: in [A, null, B], B goes from index 2 to 1. The
            // order of the behaviours is kept.
            behaviours[i]->m_ListIndex[list] = i;
        }
        m_ListHasGaps[list] = false;
    }
}

void World::RunPendingStarts() {
    if (m_RunningPhase) {
        spdlog::error("Start: behaviours cannot be started from inside another phase");
        return;
    }
    CompactBehaviours();
    m_RunningPhase = true;
    // Only those registered before the pass begins; ones added by a Start wait for the next pass.
    std::vector<Behaviour*>& unstarted = m_Lists[Unstarted];
    const std::size_t count = unstarted.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = unstarted[i];
        // Behaviours that are not live stay in the list and are started by the first pass that
        // finds them live.
        if (behaviour && behaviour->m_Live && !behaviour->m_Started) {
            behaviour->m_Started = true;
            // Done before Start, because Start may destroy the behaviour and the pointer is not
            // used after it.
            Unlist(behaviour, Unstarted);
            behaviour->Start();
        }
    }
    m_RunningPhase = false;
}

void World::RunPhase(void (Behaviour::*callback)(), BehaviourList list, std::uint8_t phase,
                     const char* phaseName) {
    if (m_RunningPhase) {
        spdlog::error("{}: a phase cannot be run from inside another phase", phaseName);
        return;
    }
    CompactBehaviours();
    m_RunningPhase = true;
    std::vector<Behaviour*>& behaviours = m_Lists[list];
    // Behaviours registered during the pass land behind this count and wait for the next one. The
    // list can only grow meanwhile, since compaction is held off, so index i stays in range even
    // if the vector reallocates.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        // Skips gaps, behaviours that are switched off and those whose Start has not run yet.
        if (behaviour && behaviour->m_Live && behaviour->m_Started) {
            (behaviour->*callback)();
            // A behaviour destroyed by its own callback has already left the list.
            if (behaviours[i] == behaviour && (behaviour->m_UnusedPhases & phase) != 0) {
                // A behaviour that reports this phase as unused leaves only this list, so later
                // passes do not call it here while its other phases go on.
                Unlist(behaviour, list);
            }
        }
    }
    m_RunningPhase = false;
}

// Frees the scene only when it is unloading and its last root has gone; the pointer is dangling
// afterwards, so callers must not use it again without a Handle.
void World::ReleaseSceneIfDone(Scene* scene) {
    if (!scene->m_Unloading || !scene->m_Roots.empty()) {
        return;
    }
    std::erase_if(m_Scenes, [scene](const std::unique_ptr<Scene>& owned) { return owned.get() == scene; });
}

void World::PickActiveSceneAfterUnloading(const Scene* leaving) {
    if (m_ActiveScene != leaving) {
        return;
    }
    m_ActiveScene = m_PersistentScene.get();
    // Walks from the newest scene back: if scenes 1, 2 and 3 exist and 3 is leaving, 2 becomes
    // active. The leaving scene is skipped because UnloadScene has already flagged it, and with
    // none left the persistent scene stays chosen.
    for (auto it = m_Scenes.rbegin(); it != m_Scenes.rend(); ++it) {
        if (!(*it)->m_Unloading) {
            m_ActiveScene = it->get();
            break;
        }
    }
}

}  // namespace engine
