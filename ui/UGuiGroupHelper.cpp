/*
 * Links a UI group's depth to the sorting order of the canvas on its root object. Factory supplies
 * a function that attaches the helper to a group and returns a hook, and the hook passes depth
 * changes to SetDepth. Canvas creates what is missing on first use, so SetDepth does not depend on
 * Awake or Start having run.
 */
#include "ui/UGuiGroupHelper.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace tervane {

engine::ui::Canvas* UGuiGroupHelper::Canvas() {
    // The scaler and raycaster are checked only while the canvas is not yet cached; later calls
    // return straight away.
    if (m_CachedCanvas == nullptr) {
        engine::GameObject& object = *GetGameObject();
        m_CachedCanvas = object.GetComponent<engine::ui::Canvas>();
        if (m_CachedCanvas == nullptr) {
            m_CachedCanvas = object.AddComponent<engine::ui::Canvas>();
        }
        // The group's canvas is the root canvas of its forms: it scales the 720 x 1280 layouts to the
        // screen.
        if (object.GetComponent<engine::ui::CanvasScaler>() == nullptr) {
            object.AddComponent<engine::ui::CanvasScaler>();
        }
        if (object.GetComponent<engine::ui::GraphicRaycaster>() == nullptr) {
            object.AddComponent<engine::ui::GraphicRaycaster>();
        }
    }
    return m_CachedCanvas;
}

void UGuiGroupHelper::Awake() {
    Canvas();
}

void UGuiGroupHelper::Start() {
    engine::ui::Canvas* canvas = Canvas();
    canvas->SetOverrideSorting(true);
    // Applies the stored depth again, so a value given to SetDepth before Start is kept: depth 3
    // sorts at 3000, and an unset depth at 0.
    canvas->SetSortingOrder(DepthFactor * m_Depth);
    engine::GameObject& object = *GetGameObject();
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<engine::ui::RectTransform>();
    }
    rect->StretchToParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    engine::ui::Canvas* canvas = Canvas();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(DepthFactor * depth);
}

framework::UIGroupHelperFactory UGuiGroupHelper::Factory() {
    return [](framework::UIGroup& group) -> framework::UIGroupDepthHook {
        engine::GameObject* root = group.Root();
        if (root == nullptr) {
            // A group without a root object gets an empty hook, as there is nothing to attach the
            // helper to.
            return {};
        }
        auto* helper = root->GetComponent<UGuiGroupHelper>();
        if (helper == nullptr) {
            helper = root->AddComponent<UGuiGroupHelper>();
        }
        // The hook may outlive the helper, so it holds a handle, not a raw pointer. Once the
        // handle gives null, depth changes are ignored.
        engine::Handle<UGuiGroupHelper> handle(helper);
        return [handle](int depth) {
            if (UGuiGroupHelper* live = handle.Get()) {
                live->SetDepth(depth);
            }
        };
    };
}

}  // namespace tervane
