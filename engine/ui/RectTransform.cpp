/*
 * Computes UI rects on demand and keeps them in step with each object's Transform. Queries and
 * setters call Refresh, which walks up to the root canvas or topmost rect and then runs
 * UpdateLayout from there down, each rect feeding the next. UpdateLayout also reconciles two
 * sources of position: a local position that differs from the last one written is taken as an
 * outside move and becomes the anchored position; otherwise the anchored position drives the
 * Transform. Even const getters can therefore write to Transforms along the chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine::ui {

RectTransform::RectTransform() = default;

RectTransform::~RectTransform() = default;

void RectTransform::Apply(const RectTransformSettings& settings) {
    // Takes in any pending outside move while the old anchors and pivot still apply; the closing
    // Refresh then writes the position that follows from the new values.
    Refresh();
    m_AnchorMin = settings.anchorMin;
    m_AnchorMax = settings.anchorMax;
    m_Pivot = settings.pivot;
    m_AnchoredPosition = settings.anchoredPosition;
    m_SizeDelta = settings.sizeDelta;
    Transform* transform = GetTransform();
    transform->SetLocalScale(settings.localScale);
    transform->SetLocalRotation(math::Euler(0.0f, 0.0f, settings.rotation));
    Refresh();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    Refresh();
    m_AnchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    Refresh();
    m_AnchorMax = anchor;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Refresh();
    m_Pivot = pivot;
    Refresh();
}

glm::vec2 RectTransform::GetAnchoredPosition() const {
    Refresh();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Without this first Refresh, a pending move of the Transform would still look new in the
    // second one and overwrite the position set here.
    Refresh();
    m_AnchoredPosition = position;
    Refresh();
}

glm::vec2 RectTransform::GetSizeDelta() const {
    Refresh();
    return m_SizeDelta;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    Refresh();
    m_SizeDelta = size;
    Refresh();
}

void RectTransform::StretchToParent() {
    Refresh();
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_AnchoredPosition = glm::vec2(0.0f);
    m_SizeDelta = glm::vec2(0.0f);
    Transform* transform = GetTransform();
    transform->SetLocalPosition(glm::vec3(0.0f));
    // Recorded together with the Transform's reset so that the next layout doesn't mistake the
    // zero position for an outside move.
    m_WrittenLocalPosition = glm::vec2(0.0f);
    Refresh();
}

Rect RectTransform::GetRect() const {
    Refresh();
    return m_Rect;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    // This call also refreshes the layout, so it has to come before m_Rect is read.
    const glm::mat4 toCanvas = GetLocalToCanvasMatrix();
    const glm::vec2 min = m_Rect.Min();
    const glm::vec2 max = m_Rect.Max();
    const std::array<glm::vec2, 4> local = {glm::vec2(min.x, min.y), glm::vec2(min.x, max.y),
                                            glm::vec2(max.x, max.y), glm::vec2(max.x, min.y)};
    std::array<glm::vec2, 4> corners{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        corners[i] = glm::vec2(toCanvas * glm::vec4(local[i], 0.0f, 1.0f));
    }
    return corners;
}

Rect RectTransform::GetWorldRect() const {
    const std::array<glm::vec2, 4> corners = GetWorldCorners();
    // Rotation can put any corner at an extreme, so all four are compared.
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    for (const glm::vec2& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

glm::mat4 RectTransform::GetLocalToCanvasMatrix() const {
    Refresh();
    const Transform* transform = GetTransform();
    const Canvas* nearest = GetGameObject()->GetComponentInParent<Canvas>(true);
    if (!nearest) {
        return transform->LocalToWorldMatrix();
    }
    const Canvas* root = nearest->GetRootCanvas();
    const glm::vec2 halfSize = root->GetCanvasSize() * 0.5f;
    // Applied right to left: local to world, world to the root canvas's centred space, then a
    // shift to its bottom-left origin. On an 800 by 600 canvas the centre (0, 0) becomes (400,
    // 300).
    return glm::translate(glm::mat4(1.0f), glm::vec3(halfSize, 0.0f)) *
           root->GetTransform()->WorldToLocalMatrix() * transform->LocalToWorldMatrix();
}

Rect RectTransform::UpdateLayout(const Rect& parentRect) const {
    Transform* transform = GetTransform();
    const glm::vec3 local = transform->GetLocalPosition();
    const Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) {
        // The canvas places itself; its rect is the whole canvas around the centre.
        m_SizeDelta = canvas->GetCanvasSize();
        m_Rect = {-0.5f * m_SizeDelta.x, -0.5f * m_SizeDelta.y, m_SizeDelta.x, m_SizeDelta.y};
        m_WrittenLocalPosition = glm::vec2(local);
        return m_Rect;
    }
    const glm::vec2 reference = AnchorReference(parentRect);
    // Exact comparison is intended, as the stored value is the one last written, not a recomputed
    // one.
    if (glm::vec2(local) != m_WrittenLocalPosition) {
        m_AnchoredPosition = glm::vec2(local) - reference;
    }
    const glm::vec2 wanted = reference + m_AnchoredPosition;
    // Writes only on a difference, and keeps the Transform's own z.
    if (wanted != glm::vec2(local)) {
        transform->SetLocalPosition(glm::vec3(wanted, local.z));
    }
    m_WrittenLocalPosition = wanted;
    // Anchors 0 to 1 in a parent 200 wide with size delta -20 give 180; where the anchors
    // coincide, the size is the delta alone.
    const glm::vec2 size = parentRect.Size() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    // Places the pivot at the local origin: width 180 with pivot 0.5 starts at x = -90.
    m_Rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    return m_Rect;
}

void RectTransform::Refresh() const {
    // Gather the rects from this one up to the root canvas, or to the first object that has none.
    std::vector<const RectTransform*> chain{this};
    for (;;) {
        const RectTransform* top = chain.back();
        if (const Canvas* canvas = top->GetGameObject()->GetComponent<Canvas>();
            canvas && canvas->IsRootCanvas()) {
            break;
        }
        const Transform* parent = top->GetTransform()->GetParent();
        const RectTransform* parentRect =
            parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        if (!parentRect) {
            break;
        }
        chain.push_back(parentRect);
    }
    // The topmost rect is laid out in this zero rect, so its anchors contribute nothing and its
    // size is its size delta, unless it is a root canvas.
    Rect rect;
    // The chain runs from child to ancestor, so it is walked backwards to give each rect an
    // up-to-date parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = (*it)->UpdateLayout(rect);
    }
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks a point between the anchors: for a parent from x = -100, 200 wide, anchors 0
    // and 1 with pivot 0.5 give 0, while both anchors at 1 give 100.
    return parentRect.Min() + parentRect.Size() * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
}

}  // namespace engine::ui
