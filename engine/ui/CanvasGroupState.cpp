/*
 * Folds the groups from the root down to an object into one state, computed afresh at each call.
 */
#include "engine/ui/CanvasGroupState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace engine::ui {

CanvasGroupState CanvasGroupState::With(const CanvasGroup& group) const {
    // Checked first, so a disabled group that ignores its parents does not discard them.
    if (!group.IsEnabled()) {
        return *this;
    }
    CanvasGroupState state = group.GetIgnoreParentGroups() ? CanvasGroupState{} : *this;
    state.alpha *= group.GetAlpha();
    state.interactable = state.interactable && group.GetInteractable();
    state.blocksRaycasts = state.blocksRaycasts && group.GetBlocksRaycasts();
    return state;
}

CanvasGroupState CanvasGroupState::At(const GameObject& object) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* transform = object.GetTransform(); transform; transform = transform->GetParent()) {
        if (const CanvasGroup* group = transform->GetGameObject()->GetComponent<CanvasGroup>()) {
            groups.push_back(group);
        }
    }
    CanvasGroupState state;
    // Reversed because the groups were gathered upwards, and an ignoring group may drop only those
    // above it: alphas 0.5, 0.8 (ignoring) and 0.5 from the root down give 0.4, not 0.2.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        state = state.With(**it);
    }
    return state;
}

}  // namespace engine::ui
