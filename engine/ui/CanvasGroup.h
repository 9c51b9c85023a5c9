#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroupSettings.h"

namespace engine::ui {

/// Fades, locks or makes see-through a whole subtree at once: its alpha multiplies the colour of
/// everything below (nested canvases included), its interactable and raycast-blocking flags are
/// and-ed down the hierarchy. A disabled group has no effect.
class CanvasGroup final : public Behaviour {
public:
    ~CanvasGroup() override;

    /// Sets every field (clamping alpha to 0..1).
    void Apply(const CanvasGroupSettings& settings);

    /// 0..1; defaults to 1; clamped.
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);

    /// Defaults to true.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    /// Defaults to true.
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    /// Defaults to false.
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine::ui
