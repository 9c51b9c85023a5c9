/*
 * Looks up the rect on the graphic's own object and the canvas from that object upwards, afresh on
 * each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Graphic::~Graphic() = default;

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>(true);
}

}  // namespace engine::ui
