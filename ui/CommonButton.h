#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace tervane {

/// The game's touch button: it dims while hovered and pressed (through a canvas group on its object)
/// and fires its click when pressed, not when released. Only the primary pointer button (the left
/// mouse button, any touch) counts. Layouts bind "onClick" and "onHover" to form operations.
class CommonButton final : public engine::Behaviour,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler {
public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    /// Fired when the pointer comes over the button.
    engine::ui::UiEvent& OnHover() { return m_OnHover; }
    /// Fired when the button is pressed.
    engine::ui::UiEvent& OnClick() { return m_OnClick; }

    /// Whether the button takes touches; writes the canvas group only when the value changes.
    void SetRaycastBlock(bool block);

    /// The button's canvas group, found or added when the button wakes; null before.
    engine::ui::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup; }

    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ui::CanvasGroup* Group();
    void FadeTo(float alpha);
    void SetAlpha(float alpha);

    engine::ui::UiEvent m_OnHover;
    engine::ui::UiEvent m_OnClick;
    engine::ui::CanvasGroup* m_CanvasGroup = nullptr;
};

}  // namespace tervane
