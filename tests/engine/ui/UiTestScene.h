#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>

namespace tervane::test {

/// A world with helpers for building small UI trees. The default screen matches the reference
/// resolution, so one canvas unit is one screen pixel and only the y axis flips.
class UiTestScene {
public:
    static constexpr glm::vec2 Screen{720.0f, 1280.0f};

    /// A canvas object with a rect; a root one gets a scaler. Raycaster on unless asked otherwise.
    engine::GameObject* Canvas(const std::string& name, int sortingOrder,
                               engine::GameObject* parent = nullptr, bool raycaster = true) {
        engine::GameObject* object = Object(name, parent);
        auto* canvas = object->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (parent) {
            canvas->SetOverrideSorting(true);
            object->GetComponent<engine::ui::RectTransform>()->StretchToParent();
        } else {
            object->AddComponent<engine::ui::CanvasScaler>();
            canvas->SetScreenSize(Screen);
        }
        if (raycaster) {
            object->AddComponent<engine::ui::GraphicRaycaster>();
        }
        return object;
    }

    /// An object with a rect at canvas-space `rect` (when the parent is the canvas itself, whose
    /// bottom-left is the origin): anchored at the parent's bottom-left, pivot bottom-left.
    engine::GameObject* Image(const std::string& name, engine::GameObject* parent, engine::ui::Rect rect) {
        engine::GameObject* object = Object(name, parent);
        auto* transform = object->GetComponent<engine::ui::RectTransform>();
        engine::ui::RectTransformSettings settings;
        settings.anchorMin = settings.anchorMax = settings.pivot = glm::vec2(0.0f);
        settings.anchoredPosition = rect.Min();
        settings.sizeDelta = rect.Size();
        transform->Apply(settings);
        object->AddComponent<engine::ui::Image>();
        return object;
    }

    /// An object that only has a rect, stretched over its parent.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = Object(name, parent);
        object->GetComponent<engine::ui::RectTransform>()->StretchToParent();
        return object;
    }

    engine::GameObject* Object(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object =
            m_World.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
        object->AddComponent<engine::ui::RectTransform>();
        return object;
    }

    engine::World& GetWorld() { return m_World; }

private:
    engine::World m_World;
};

/// A point given in canvas units of a reference-sized screen (y up), as the screen pixel (y down).
inline glm::vec2 ScreenPoint(float canvasX, float canvasY) {
    return {canvasX, UiTestScene::Screen.y - canvasY};
}

}  // namespace tervane::test
