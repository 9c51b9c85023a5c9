#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

#include <glm/vec2.hpp>

#include <map>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

/// Routes pointer events to the UI. For each event it finds the topmost raycast target under the
/// pointer (highest canvas order first, then the last drawn; only active objects and enabled graphics
/// whose raycast-target flag is set, whose canvas has a raycaster and whose canvas groups block
/// raycasts; alpha does not matter), then sends:
/// - exit to the objects the pointer left and enter to those it came over (the hit object and its
///   ancestors, deepest first, each its own call);
/// - down to the nearest object from the hit upwards that handles it;
/// - up to the object that took the down (or, if none did, the click target), wherever the pointer is;
/// - click when the nearest click handler above the hit at the up is the one found at the down.
/// Presses are kept per pointer and button. Objects that disappear in between are simply dropped.
class UiEventSystem {
public:
    /// Serves the UI of `world`, which must outlive it, on a screen of that size.
    UiEventSystem(World& world, glm::vec2 screenPixels);

    /// The screen size in pixels used to lay the canvases out for hit-tests.
    glm::vec2 GetScreenSize() const { return m_ScreenSize; }
    void SetScreenSize(glm::vec2 screenPixels) { m_ScreenSize = screenPixels; }

    /// Handles one pointer event (see the class comment).
    void ProcessPointer(const PointerInput& input);

    /// The object of the topmost raycast target under the screen point, or null.
    GameObject* Raycast(glm::vec2 screenPoint);

    /// True when the UI takes a pointer at that point (so that the game's own touch input ignores it).
    bool IsPointerOverUi(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    /// The object that took the current press of that pointer and button, or null.
    GameObject* GetPressed(int pointerId, PointerButton button) const;

    /// The deepest object the pointer hovers, or null.
    GameObject* GetHovered(int pointerId) const;

    /// Forgets every hover and press without sending anything (for tearing the UI down).
    void Reset();

private:
    struct Press {
        Handle<GameObject> pressed;
        Handle<GameObject> clickTarget;
        glm::vec2 position{0.0f};
    };

    void UpdateHover(PointerEventData& data, GameObject* hit);

    World* m_World;
    glm::vec2 m_ScreenSize;
    std::map<int, std::vector<Handle<GameObject>>>
        m_Hovered;  // per pointer: the hovered chain, deepest first
    std::map<std::pair<int, PointerButton>, Press> m_Presses;
};

}  // namespace engine::ui
