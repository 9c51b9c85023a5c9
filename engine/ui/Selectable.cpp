/*
 * Combines the control's flag, its active state and its canvas groups, looked up afresh on each
 * call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroupState.h"

namespace engine::ui {

Selectable::~Selectable() = default;

bool Selectable::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroupState::At(*GetGameObject()).interactable;
}

}  // namespace engine::ui
