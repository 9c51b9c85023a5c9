#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

/// Base of the controls a player operates. Interactable only when its own flag is set, it is active
/// and enabled, and no canvas group above says otherwise.
class Selectable : public Behaviour {
public:
    ~Selectable() override;

    /// The control's own flag; defaults to true.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    /// The own flag, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool m_Interactable = true;
};

}  // namespace engine::ui
