#pragma once

#include <cstdint>

namespace engine {

/// Shape of a tween's progress over its duration: the usual easing curves (Penner's formulas).
/// Back and Elastic curves leave [0, 1] on the way, so tweened values overshoot their ends.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
};

/// Eased progress for linear progress `t`; `t` is clamped to [0, 1] (NaN counts as 0), and the
/// ends map exactly: 0 to 0, 1 to 1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
