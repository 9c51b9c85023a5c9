/*
 * Turns pointer events into alpha changes on the button's canvas group and into hover and click
 * events. Entering and leaving fade the alpha over FadeTime, while pressing and releasing set it
 * at once. Group finds or adds the canvas group on first use and caches it, so the other methods
 * can call it without checking for null.
 */
#include "ui/CommonButton.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tervane {
namespace {
bool IsPrimary(const engine::ui::PointerEventData& eventData) {
    return eventData.button == engine::ui::PointerButton::Primary;
}
}  // namespace

engine::ui::CanvasGroup* CommonButton::Group() {
    if (m_CanvasGroup == nullptr) {
        m_CanvasGroup = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
        if (m_CanvasGroup == nullptr) {
            m_CanvasGroup = GetGameObject()->AddComponent<engine::ui::CanvasGroup>();
        }
    }
    return m_CanvasGroup;
}

void CommonButton::Awake() {
    Group();
}

void CommonButton::OnEnable() {
    // Enabling and disabling both restore full opacity, so a button hidden while hovered or
    // pressed does not come back dimmed.
    SetAlpha(1.0f);
}

void CommonButton::OnDisable() {
    SetAlpha(1.0f);
}

void CommonButton::SetAlpha(float alpha) {
    Group()->SetAlpha(alpha);
}

void CommonButton::FadeTo(float alpha) {
    engine::ui::CanvasGroup* group = Group();
    auto& tweens = engine::Engine::Current()->Tweens();
    // Ends the fade already running on this group, so that two tweens do not write its alpha at
    // once. SetTarget below ties the new tween to the group, which lets the next call find it.
    tweens.KillTarget(group);
    tweens
        .ToAlpha([group] { return group->GetAlpha(); }, [group](float value) { group->SetAlpha(value); },
                 alpha, FadeTime)
        .SetTarget(group);
}

void CommonButton::OnPointerEnter(engine::ui::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) {
        return;
    }
    FadeTo(OnHoverAlpha);
    m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(engine::ui::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) {
        return;
    }
    FadeTo(1.0f);
}

void CommonButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) {
        return;
    }
    SetAlpha(OnClickAlpha);
    m_OnClick.Invoke();
}

void CommonButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) {
        return;
    }
    // Release returns to the hover alpha, 0.7, not to 1.0; the fade to full opacity comes with the
    // pointer's exit.
    SetAlpha(OnHoverAlpha);
}

void CommonButton::SetRaycastBlock(bool block) {
    engine::ui::CanvasGroup* group = Group();
    if (group->GetBlocksRaycasts() != block) {
        group->SetBlocksRaycasts(block);
    }
}

}  // namespace tervane
