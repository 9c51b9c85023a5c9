/*
 * Flattens the UI hierarchy into one back-to-front list that serves both painting and hit-tests.
 * Build gives the root canvases the screen size, picks the canvases that draw on their own, sorts
 * them and starts one Visit walk for each. Visit lays out an object, derives its groups, clip and
 * screen matrix, appends its graphic and then recurses, so within a walk a parent lies beneath its
 * children. UiDrawEntry::Contains later maps a screen point back through the stored inverse
 * matrix.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupState.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {

// The x-y part of a 3D affine map, as a 2D affine map.
glm::mat3 Flatten(const glm::mat4& m) {
    // Column 3 of the 4x4 matrix holds the translation, so it becomes the third column here; depth
    // is dropped without any perspective.
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

UiQuad QuadOf(const glm::mat3& localToScreen, const Rect& rect) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    UiQuad quad;
    quad.corners[UiQuad::BottomLeft] = Apply(localToScreen, {min.x, min.y});
    quad.corners[UiQuad::TopLeft] = Apply(localToScreen, {min.x, max.y});
    quad.corners[UiQuad::TopRight] = Apply(localToScreen, {max.x, max.y});
    quad.corners[UiQuad::BottomRight] = Apply(localToScreen, {max.x, min.y});
    return quad;
}

bool HasRaycaster(const Canvas* canvas) {
    const GraphicRaycaster* raycaster =
        canvas ? canvas->GetGameObject()->GetComponent<GraphicRaycaster>() : nullptr;
    return raycaster && raycaster->IsEnabled();
}

// A nested canvas that overrides sorting gets its own walk, so the early return in Visit at a
// disabled canvas above it would not stop it. This check climbs the ancestors instead.
bool HiddenByCanvasAbove(const Canvas& canvas) {
    for (const Canvas* parent = canvas.GetParentCanvas(); parent; parent = parent->GetParentCanvas()) {
        if (!parent->IsEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool UiDrawEntry::Contains(glm::vec2 screenPoint) const {
    // Without an inverse, screenToLocal is still the identity and would compare screen pixels with
    // local units, so invertible has to be tested first.
    if (!invertible || (paint.clip && !paint.clip->Contains(screenPoint))) {
        return false;
    }
    return localRect.Contains(Apply(screenToLocal, screenPoint));
}

// What stays the same throughout one unit's walk. All passes append to the same list, which makes
// the order of the walks the drawing order.
struct UiDrawList::Pass {
    Canvas* unit = nullptr;
    glm::mat4 canvasFromWorld{1.0f};
    glm::mat3 screenFromCanvas{1.0f};
    std::vector<UiDrawEntry>* entries = nullptr;
};

std::vector<UiDrawEntry> UiDrawList::Build(World& world, glm::vec2 screenPixels) {
    const std::vector<Canvas*> canvases = world.FindListed<Canvas>();
    std::vector<Canvas*> units;
    // Every root is sized before the passes below read its scale factor and canvas size.
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            canvas->SetScreenSize(screenPixels);
        }
    }
    for (Canvas* canvas : canvases) {
        if (canvas->IsEnabled() && (canvas->IsRootCanvas() || canvas->GetOverrideSorting()) &&
            !HiddenByCanvasAbove(*canvas)) {
            units.push_back(canvas);
        }
    }
    // The sort has to be stable so that canvases of equal order keep the sequence in which the
    // world listed them.
    std::stable_sort(units.begin(), units.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetEffectiveSortingOrder() < b->GetEffectiveSortingOrder();
    });

    std::vector<UiDrawEntry> entries;
    for (Canvas* unit : units) {
        const Canvas* root = unit->GetRootCanvas();
        const float scale = root->GetScaleFactor();
        Pass pass;
        pass.unit = unit;
        // Moves the root's local origin to half the canvas size, so that coordinates count from
        // the bottom-left corner. On a 1920x1080 screen at scale 1, local (0, 540) becomes (960,
        // 1080) here and screen (960, 0) after the flip below.
        pass.canvasFromWorld =
            glm::translate(glm::mat4(1.0f), glm::vec3(root->GetCanvasSize() * 0.5f, 0.0f)) *
            root->GetTransform()->WorldToLocalMatrix();
        // Canvas space has y up from the bottom edge; the screen has y down from the top edge.
        pass.screenFromCanvas = glm::mat3(glm::vec3(scale, 0.0f, 0.0f), glm::vec3(0.0f, -scale, 0.0f),
                                          glm::vec3(0.0f, screenPixels.y, 1.0f));
        pass.entries = &entries;

        GameObject* object = unit->GetGameObject();
        const Transform* parent = object->GetTransform()->GetParent();
        const RectTransform* parentRect =
            parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        // Taken from the parent because Visit adds the unit's own group itself; starting at the
        // unit would count that group twice.
        const CanvasGroupState groups =
            parent ? CanvasGroupState::At(*parent->GetGameObject()) : CanvasGroupState{};
        // The clip starts empty, so masks above a nested unit do not cut it.
        Visit(pass, *object, parentRect ? parentRect->GetRect() : Rect{}, groups, unit, std::nullopt);
    }
    return entries;
}

void UiDrawList::Visit(Pass& pass, GameObject& object, const Rect& parentRect,
                       const CanvasGroupState& parentGroups, Canvas* canvas,
                       const std::optional<Rect>& parentClip) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The unit is exempt, or a canvas that overrides sorting would return at the start of its own
    // walk.
    if (Canvas* own = object.GetComponent<Canvas>(); own && own != pass.unit) {
        if (!own->IsEnabled() || own->GetOverrideSorting()) {
            return;  // hidden, or drawn on its own at its own order
        }
        canvas = own;
    }

    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    // An object without a RectTransform lists no graphic and hands its children an empty parent
    // rect, but the walk still continues below it.
    const Rect rect = rectTransform ? rectTransform->UpdateLayout(parentRect) : Rect{};
    CanvasGroupState groups = parentGroups;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        groups = groups.With(*group);
    }

    std::optional<Rect> clip = parentClip;
    glm::mat3 localToScreen(1.0f);
    if (rectTransform) {
        localToScreen = pass.screenFromCanvas *
                        Flatten(pass.canvasFromWorld * object.GetTransform()->LocalToWorldMatrix());
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled()) {
            // The clip is the upright bounding box of the mask's quad, so a rotated mask clips to
            // that box. Nested masks intersect, and the mask's own graphic is clipped as well.
            const Rect bounds = QuadOf(localToScreen, rect).Bounds();
            clip = clip ? clip->Intersect(bounds) : bounds;
        }
    }

    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->IsEnabled() && rectTransform) {
        UiDrawEntry entry;
        entry.graphic = graphic;
        // The nearest canvas decides about hits, while the sorting order comes from the unit,
        // whose place in the list a nested canvas without its own sorting shares.
        entry.canvas = canvas;
        entry.sortingOrder = pass.unit->GetEffectiveSortingOrder();
        entry.paint.quad = QuadOf(localToScreen, rect);
        entry.paint.alpha = groups.alpha;
        entry.paint.clip = clip;
        // The length of the local y axis on screen, which rotation does not change: a canvas scale
        // of 2 and a local scale of 1.5 give 3.
        entry.paint.pixelScale = glm::length(glm::vec2(localToScreen[1]));
        entry.localRect = rect;
        const float determinant = glm::determinant(localToScreen);
        entry.invertible = std::abs(determinant) > 1e-12f;
        if (entry.invertible) {
            entry.screenToLocal = glm::inverse(localToScreen);
        }
        entry.raycastable = graphic->GetRaycastTarget() && groups.blocksRaycasts && HasRaycaster(canvas);
        pass.entries->push_back(entry);
    }

    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->GetChildCount(); ++i) {
        Visit(pass, *transform->GetChild(i)->GetGameObject(), rect, groups, canvas, clip);
    }
}

}  // namespace engine::ui
