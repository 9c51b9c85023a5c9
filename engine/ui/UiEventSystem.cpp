/*
 * Turns one pointer event into calls on scene components. A raycast gives the hit object, hover is
 * brought up to date first, and then a down or an up is sent to handlers found by walking from the
 * hit towards the root. Two maps carry state between events: the hovered chain by pointer id, and
 * the press by pointer id and button, so an up reaches an object only after a down with the same
 * pair. Handlers can change the scene in mid-event, so objects are kept as handles and resolved
 * again when needed.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A Behaviour answers with its own enabled state as well; another kind of component follows the
// active state of its object.
bool Eligible(const Component& component) {
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
        return behaviour->IsActiveAndEnabled();
    }
    return component.GetGameObject()->ActiveInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && Eligible(*component)) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor with an eligible handler.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    // The walk begins at the start object itself, so a label without a click handler leaves the
    // click to the button above it. A null start gives null.
    for (Transform* transform = start ? start->GetTransform() : nullptr; transform;
         transform = transform->GetParent()) {
        if (HasHandler<Handler>(*transform->GetGameObject())) {
            return transform->GetGameObject();
        }
    }
    return nullptr;
}

// Calls every eligible handler on the object. Handlers may destroy things, so each one is looked up
// again through a handle just before its call.
template <class Handler>
void Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!object) {
        return;
    }
    // The targets are collected before the first call, so a handler added by one of the calls is
    // not called this time.
    std::vector<Handle<Component>> targets;
    for (Handler* handler : object->GetComponents<Handler>()) {
        if (auto* component = dynamic_cast<Component*>(handler)) {
            targets.emplace_back(component);
        }
    }
    for (const Handle<Component>& target : targets) {
        // Checked again for each target, because an earlier handler may have destroyed or disabled
        // this one.
        Component* component = target.Get();
        if (!component || !Eligible(*component)) {
            continue;
        }
        (dynamic_cast<Handler*>(component)->*method)(data);
    }
}

}  // namespace

UiEventSystem::UiEventSystem(World& world, glm::vec2 screenPixels)
    : m_World(&world), m_ScreenSize(screenPixels) {}

GameObject* UiEventSystem::Raycast(glm::vec2 screenPoint) {
    // The list is in drawing order, so walking it backwards meets the topmost entry first. It is
    // built anew for each query, so the answer matches the scene as it is now.
    const std::vector<UiDrawEntry> entries = UiDrawList::Build(*m_World, m_ScreenSize);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->raycastable && it->Contains(screenPoint)) {
            return it->graphic->GetGameObject();
        }
    }
    return nullptr;
}

void UiEventSystem::ProcessPointer(const PointerInput& input) {
    // The hover calls below may destroy the hit object, so later steps ask the handle again and
    // get null in that case.
    const Handle<GameObject> hit(Raycast(input.position));
    PointerEventData data;
    data.position = input.position;
    data.pressPosition = input.position;
    data.pointerId = input.pointerId;
    data.button = input.button;
    data.isTouch = input.isTouch;
    data.hit = hit.Get();
    UpdateHover(data, hit.Get());

    const auto key = std::make_pair(input.pointerId, input.button);
    if (input.action == PointerAction::Down) {
        GameObject* downTarget = FindHandler<IPointerDownHandler>(hit.Get());
        Press press;
        // The click target is kept apart from the object that takes the down. For a label in a
        // button in a panel, where the panel handles downs and the button clicks, pressed is the
        // panel and clickTarget the button.
        press.clickTarget = FindHandler<IPointerClickHandler>(hit.Get());
        press.pressed = downTarget ? downTarget : press.clickTarget.Get();
        press.position = input.position;
        // Stored before the handlers run, so GetPressed already answers inside OnPointerDown. A
        // second down with the same key replaces the first press.
        m_Presses[key] = press;
        data.hit = hit.Get();
        data.pressed = press.pressed.Get();
        Execute<IPointerDownHandler>(downTarget, data, &IPointerDownHandler::OnPointerDown);
    } else if (input.action == PointerAction::Up) {
        const auto found = m_Presses.find(key);
        if (found != m_Presses.end()) {
            // Copied and erased before the calls, so a handler that calls Reset cannot pull the
            // press away while it is in use.
            const Press press = found->second;
            m_Presses.erase(found);
            data.hit = hit.Get();
            data.pressed = press.pressed.Get();
            data.pressPosition = press.position;
            Execute<IPointerUpHandler>(press.pressed.Get(), data, &IPointerUpHandler::OnPointerUp);
            GameObject* clickTarget = press.clickTarget.Get();
            // Searched again after the up handlers have run. Releasing over another child of the
            // same button still clicks, while releasing over a different button does not.
            if (clickTarget && FindHandler<IPointerClickHandler>(hit.Get()) == clickTarget) {
                data.hit = hit.Get();
                data.pressed = press.pressed.Get();
                Execute<IPointerClickHandler>(clickTarget, data, &IPointerClickHandler::OnPointerClick);
            }
        }
        // A lifted finger hovers nothing, so its whole chain gets exits now; other pointers keep
        // their hover after an up.
        if (input.isTouch) {
            data.hit = nullptr;
            data.pressed = nullptr;
            UpdateHover(data, nullptr);
        }
    }
}

void UiEventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    std::vector<GameObject*> chain;
    for (Transform* transform = hit ? hit->GetTransform() : nullptr; transform;
         transform = transform->GetParent()) {
        chain.push_back(transform->GetGameObject());
    }
    const std::vector<Handle<GameObject>> previous =
        m_Hovered.count(data.pointerId) ? m_Hovered[data.pointerId] : std::vector<Handle<GameObject>>{};
    // The new chain is stored before any exit or enter is sent, so a handler that asks GetHovered
    // sees the new state.
    std::vector<Handle<GameObject>> current(chain.begin(), chain.end());
    if (current.empty()) {
        m_Hovered.erase(data.pointerId);
    } else {
        m_Hovered[data.pointerId] = current;
    }

    // With label, button, panel before and icon, button, panel now, only the label gets an exit
    // and only the icon an enter; the shared ancestors are not called.
    std::vector<GameObject*> left;
    for (const Handle<GameObject>& old : previous) {
        GameObject* object = old.Get();
        if (object && std::find(chain.begin(), chain.end(), object) == chain.end()) {
            left.push_back(object);
        }
    }
    std::vector<GameObject*> entered;
    for (GameObject* object : chain) {
        const bool wasThere =
            std::any_of(previous.begin(), previous.end(),
                        [object](const Handle<GameObject>& old) { return old.Get() == object; });
        if (!wasThere) {
            entered.push_back(object);
        }
    }
    // Handlers may destroy objects, so every target is held by a handle until its turn.
    const std::vector<Handle<GameObject>> exitTargets(left.begin(), left.end());
    const std::vector<Handle<GameObject>> enterTargets(entered.begin(), entered.end());
    for (const Handle<GameObject>& target : exitTargets) {
        Execute<IPointerExitHandler>(target.Get(), data, &IPointerExitHandler::OnPointerExit);
    }
    for (const Handle<GameObject>& target : enterTargets) {
        Execute<IPointerEnterHandler>(target.Get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

GameObject* UiEventSystem::GetPressed(int pointerId, PointerButton button) const {
    const auto found = m_Presses.find(std::make_pair(pointerId, button));
    return found == m_Presses.end() ? nullptr : found->second.pressed.Get();
}

GameObject* UiEventSystem::GetHovered(int pointerId) const {
    const auto found = m_Hovered.find(pointerId);
    // The chain starts with the hit object, so front() is the deepest one. If that object is gone
    // the result is null, even while its ancestors remain in the chain.
    return found == m_Hovered.end() || found->second.empty() ? nullptr : found->second.front().Get();
}

void UiEventSystem::Reset() {
    m_Hovered.clear();
    m_Presses.clear();
}

}  // namespace engine::ui
