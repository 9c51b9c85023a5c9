/*
 * Builds and tears down the nodes of the scene tree and reports their changes to the World. Each
 * node owns its components and children, while parent, scene and world are plain back pointers.
 * Active flag changes and newly attached behaviours go to the World, which runs the callbacks.
 * Release detaches a subtree but leaves its parent and scene pointers as they were;
 * SetSceneRecursive rewrites the scene pointers.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_World(&world), m_Name(std::move(name)) {
    std::unique_ptr<Transform> transform(new Transform());
    m_Transform = transform.get();
    // The Transform does not pass through AttachComponent, so its owner is set by hand here.
    m_Transform->m_GameObject = this;
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children go first, deepest first, and the Transform last, so that destructors further down can
    // still walk up the hierarchy.
    while (!m_Children.empty()) {
        m_Children.pop_back();
    }
    while (!m_Components.empty()) {
        m_Components.pop_back();
    }
}

void GameObject::Apply(const GameObjectSettings& settings) {
    m_Name = settings.name;
    SetLayer(settings.layer);
    // Comes last, so that callbacks it sets off already see the new name and layer.
    SetActive(settings.active);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        spdlog::error("GameObject '{}': layer {} is outside 0..31; keeping layer {}", m_Name, layer, m_Layer);
        return;
    }
    m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    m_World->RefreshActivation(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        m_World->RegisterBehaviour(behaviour);
        if (m_ActiveInHierarchy) {
            m_World->SyncBehaviour(behaviour);
        }
    }
}

bool GameObject::VisitHierarchy(bool includeInactive,
                                const std::function<bool(const GameObject&)>& visit) const {
    // True means carry on: skipping an inactive subtree does not end the walk over its siblings,
    // while a false from `visit` unwinds through all levels.
    if (!includeInactive && !m_ActiveInHierarchy) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    for (const auto& child : m_Children) {
        if (!child->VisitHierarchy(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwningList() const {
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

std::unique_ptr<GameObject> GameObject::Release() {
    auto& owners = OwningList();
    const auto it =
        std::find_if(owners.begin(), owners.end(),
                     [this](const std::unique_ptr<GameObject>& owned) { return owned.get() == this; });
    // The object must still be in its owning list, since the search result is used unchecked.
    // Erasing the emptied slot keeps the siblings in order.
    std::unique_ptr<GameObject> self = std::move(*it);
    owners.erase(it);
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (const auto& child : m_Children) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace engine
