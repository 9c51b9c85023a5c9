/*
 * Shows a value by moving the anchors of two other elements. Each setter stores its field and then
 * calls UpdateVisuals, which recomputes both elements from the current value and direction, so the
 * setters may be called in any order. An element whose handle yields null is skipped.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace engine::ui {

Slider::~Slider() = default;

void Slider::Apply(const SliderSettings& settings) {
    // Stored directly, because SetValue then refreshes the visuals once with both new values.
    m_Direction = settings.direction;
    SetValue(settings.value);
}

void Slider::SetValue(float value) {
    m_Value = glm::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_FillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_HandleRect = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis =
        m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed =
        m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = m_FillRect.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        Image* image = fill->GetGameObject()->GetComponent<Image>();
        // A Filled image shows the value through its fill amount, so the anchors stay at the full
        // 0 to 1; shrinking them too would apply the value twice.
        if (image && image->GetType() == ImageType::Filled) {
            image->SetFillAmount(m_Value);
        } else if (reversed) {
            // At value 0.3 from right to left, the fill spans 0.7 to 1 on x and the handle sits at
            // 0.7.
            anchorMin[axis] = 1.0f - m_Value;
        } else {
            anchorMax[axis] = m_Value;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        const float at = reversed ? 1.0f - m_Value : m_Value;
        anchorMin[axis] = at;
        anchorMax[axis] = at;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

}  // namespace engine::ui
