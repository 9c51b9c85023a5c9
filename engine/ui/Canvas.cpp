/*
 * Keeps the screen size, canvas size and scale factor on the root canvas, while nested canvases
 * fetch them by walking up at each call. Nothing is cached, so reparenting takes effect at the
 * next query. The root needs SetScreenSize first; until then both sizes are zero and the scale is
 * 1.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"

#include <spdlog/spdlog.h>

namespace engine::ui {

Canvas::~Canvas() = default;

// The drawing and every pointer event look all canvases up: listed, they are found without a walk
// over the level's thousands of objects.
void Canvas::Awake() {
    GetGameObject()->GetWorld()->List(this, typeid(Canvas));
}

void Canvas::OnDestroy() {
    GetGameObject()->GetWorld()->Unlist(this, typeid(Canvas));
}

void Canvas::Apply(const CanvasSettings& settings) {
    m_OverrideSorting = settings.overrideSorting;
    m_SortingOrder = settings.sortingOrder;
}

bool Canvas::IsRootCanvas() const {
    return GetParentCanvas() == nullptr;
}

Canvas* Canvas::GetParentCanvas() const {
    const Transform* parent = GetTransform()->GetParent();
    // The search starts at the parent's object so that this canvas cannot find itself.
    return parent ? parent->GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

const Canvas* Canvas::GetRootCanvas() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->GetParentCanvas()) {
        canvas = parent;
    }
    return canvas;
}

Canvas* Canvas::GetRootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->GetRootCanvas());
}

int Canvas::GetEffectiveSortingOrder() const {
    const Canvas* canvas = this;
    // Climbs to the first overriding canvas or the root. A nested canvas with order 7 under a root
    // with order 2 gives 2, or 7 once it overrides.
    while (!canvas->m_OverrideSorting) {
        const Canvas* parent = canvas->GetParentCanvas();
        if (!parent) {
            break;
        }
        canvas = parent;
    }
    return canvas->m_SortingOrder;
}

float Canvas::GetScaleFactor() const {
    return GetRootCanvas()->m_ScaleFactor;
}

glm::vec2 Canvas::GetCanvasSize() const {
    return GetRootCanvas()->m_CanvasSize;
}

glm::vec2 Canvas::GetScreenSize() const {
    return GetRootCanvas()->m_ScreenSize;
}

void Canvas::SetScreenSize(glm::vec2 screenPixels) {
    if (!IsRootCanvas()) {
        spdlog::warn("Canvas '{}': only a root canvas takes the screen size", GetGameObject()->GetName());
        return;
    }
    const CanvasScaler* scaler = GetGameObject()->GetComponent<CanvasScaler>();
    m_ScreenSize = screenPixels;
    m_ScaleFactor = scaler ? scaler->ComputeScaleFactor(screenPixels) : 1.0f;
    // With a factor of 1.5, a 1080 x 1920 screen gives a 720 x 1280 canvas, centred at (360, 640).
    m_CanvasSize = screenPixels / m_ScaleFactor;
    Transform* transform = GetTransform();
    // Depth is carried over, so resizing does not undo a z set elsewhere.
    const glm::vec3 wanted(m_CanvasSize * 0.5f, transform->GetLocalPosition().z);
    if (transform->GetLocalPosition() != wanted) {
        transform->SetLocalPosition(wanted);
    }
}

void Canvas::CollectCanvases(const GameObject& root, std::vector<Canvas*>& out) {
    for (Canvas* canvas : root.GetComponentsInChildren<Canvas>(true)) {
        out.push_back(canvas);
    }
}

}  // namespace engine::ui
