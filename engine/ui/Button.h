#pragma once

#include "engine/ui/ButtonSettings.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// Fires OnClick when the primary button (or a touch) goes down and up on it while it is interactable.
/// It needs a raycast-target graphic on its object or below to be hit.
class Button final : public Selectable, public IPointerClickHandler {
public:
    ~Button() override;

    /// Sets the interactable flag.
    void Apply(const ButtonSettings& settings);

    /// The click listeners.
    UiEvent& OnClick() { return m_OnClick; }

    /// Fires OnClick for a primary click while interactable; ignores everything else.
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent m_OnClick;
};

}  // namespace engine::ui
