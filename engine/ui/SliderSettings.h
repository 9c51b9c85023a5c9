#pragma once

#include <string>

namespace engine::ui {

class UiJsonNode;

/// Which way a slider's fill grows.
enum class SliderDirection {
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

/// A slider as a layout describes it.
struct SliderSettings {
    float value = 0.0f;  ///< 0..1
    SliderDirection direction = SliderDirection::LeftToRight;
    std::string fillRect;    ///< path of the fill element below the slider ("Fill Area/Fill"); empty = none
    std::string handleRect;  ///< path of the handle element below the slider; empty = none

    /// Reads a layout's "slider" object; bad fields are reported and keep their defaults.
    static SliderSettings FromJson(const UiJsonNode& node);
};

}  // namespace engine::ui
