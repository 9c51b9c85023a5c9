#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::ui {

class IUiPainter;

/// Draws the UI of a world through a painter.
class UiRenderer {
public:
    /// Gives the root canvases the screen size, lays everything out and paints every active canvas's
    /// graphics back to front (see UiDrawList for the order), colours multiplied by the canvas groups'
    /// alpha and clipped by rect masks.
    static void Draw(World& world, IUiPainter& painter, glm::vec2 screenPixels);
};

}  // namespace engine::ui
