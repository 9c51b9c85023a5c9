#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct CanvasGroupState;

/// One graphic in drawing order, with everything the drawing and the hit-tests need.
struct UiDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;       ///< the nearest canvas, whose raycaster decides hits
    int sortingOrder = 0;           ///< effective order of the canvas it draws with
    UiPaintContext paint;           ///< quad, alpha, clip and scale for the painter
    Rect localRect;                 ///< the graphic's rect in its local units
    glm::mat3 screenToLocal{1.0f};  ///< screen pixels back into local units
    bool invertible = false;        ///< false when the rect is squashed flat (zero scale): never hit
    bool raycastable = false;       ///< raycast target, its canvas has a raycaster, groups block

    /// True when the screen point lies on the graphic's rect and inside its clip.
    bool Contains(glm::vec2 screenPoint) const;
};

/// Lays out the UI of a world and lists its graphics in drawing order: canvases that draw on their own
/// (root canvases and nested ones that override sorting) by effective sorting order, equal orders in
/// hierarchy order; within one, graphics depth-first in hierarchy order, nested canvases that do not
/// override sorting included in place. Only active objects, enabled graphics and enabled canvases are
/// listed. Root canvases take the screen size first.
class UiDrawList {
public:
    /// The list, back to front; valid until the scene graph changes.
    static std::vector<UiDrawEntry> Build(World& world, glm::vec2 screenPixels);

private:
    struct Pass;
    static void Visit(Pass& pass, GameObject& object, const Rect& parentRect, const CanvasGroupState& groups,
                      Canvas* canvas, const std::optional<Rect>& clip);
};

}  // namespace engine::ui
