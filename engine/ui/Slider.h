#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/SliderSettings.h"

namespace engine::ui {

class RectTransform;

/// A progress bar from 0 to 1. Its fill element spans the share of its parent that the value gives
/// (through its anchors, or through the fill amount when the fill carries a Filled image); its handle
/// element, if any, sits at the value. It takes no pointer input.
class Slider final : public Component {
public:
    ~Slider() override;

    /// Sets value and direction (the element references are set by whoever resolves the paths).
    void Apply(const SliderSettings& settings);

    /// 0..1; defaults to 0; clamped. Setting it moves the fill and the handle at once.
    float GetValue() const { return m_Value; }
    void SetValue(float value);

    /// Defaults to LeftToRight.
    SliderDirection GetDirection() const { return m_Direction; }
    void SetDirection(SliderDirection direction);

    /// The fill element, or null; kept weakly.
    RectTransform* GetFillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* fill);

    /// The handle element, or null; kept weakly.
    RectTransform* GetHandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

private:
    void UpdateVisuals();

    float m_Value = 0.0f;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Handle<RectTransform> m_FillRect;
    Handle<RectTransform> m_HandleRect;
};

}  // namespace engine::ui
