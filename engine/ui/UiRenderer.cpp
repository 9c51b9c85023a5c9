/*
 * Builds the draw list for the given screen size, then lets its graphics paint in list order.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiRenderer::Draw(World& world, IUiPainter& painter, glm::vec2 screenPixels) {
    for (const UiDrawEntry& entry : UiDrawList::Build(world, screenPixels)) {
        entry.graphic->Paint(painter, entry.paint);
    }
}

}  // namespace engine::ui
