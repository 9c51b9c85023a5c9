/*
 * Holds one group's own values; Apply goes through SetAlpha so that settings filled in by code are
 * clamped too, 1.5 becoming 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <glm/common.hpp>

namespace engine::ui {

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::Apply(const CanvasGroupSettings& settings) {
    SetAlpha(settings.alpha);
    m_Interactable = settings.interactable;
    m_BlocksRaycasts = settings.blocksRaycasts;
    m_IgnoreParentGroups = settings.ignoreParentGroups;
}

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = glm::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine::ui
