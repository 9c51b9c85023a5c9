/*
 * Passes a click on to the listeners only if it is a primary one and the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button::~Button() = default;

void Button::Apply(const ButtonSettings& settings) {
    SetInteractable(settings.interactable);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Primary || !IsInteractable()) {
        return;
    }
    m_OnClick.Invoke();
}

}  // namespace engine::ui
