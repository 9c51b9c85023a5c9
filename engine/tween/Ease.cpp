/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state.
 * `EvaluateEase` settles both ends first, so the formulas only see a `t` strictly between 0 and 1.
 * The InOut curves pass through 0.5 at the halfway point, where those written in two halves have
 * to meet.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 %), and its stronger variant for InOutBack.
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
// Angular frequencies of the Elastic curves: period 0.3 and, for InOutElastic, 0.45.
constexpr float ElasticFrequency = 2.0f * Pi / 3.0f;
constexpr float InOutElasticFrequency = 2.0f * Pi / 4.5f;

// Four parabola arcs of equal steepness. `Scale` is `Span` squared, so the first arc reaches 1 at
// `t` = 1 / 2.75; each later one is shifted to its own middle and raised until its borders are at
// 1 too. For the second that is 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75, so the constants can
// only change together.
float OutBounce(float t) {
    constexpr float Scale = 7.5625f;
    constexpr float Span = 2.75f;
    if (t < 1.0f / Span) {
        return Scale * t * t;
    }
    if (t < 2.0f / Span) {
        t -= 1.5f / Span;
        return Scale * t * t + 0.75f;
    }
    if (t < 2.5f / Span) {
        t -= 2.25f / Span;
        return Scale * t * t + 0.9375f;
    }
    t -= 2.625f / Span;
    return Scale * t * t + 0.984375f;
}

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The curves are only exact to rounding at their ends (Elastic not even that), yet a
    // finished tween must land exactly on its end value.
    if (!(t > 0.0f)) {
        // Left to its formula, InElastic would start near -0.0005.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(Pi * t)) / 2.0f;
        case Ease::InBack:
            return (BackOvershoot + 1.0f) * Cube(t) - BackOvershoot * t * t;
        case Ease::OutBack:
            return 1.0f + (BackOvershoot + 1.0f) * Cube(t - 1.0f) + BackOvershoot * (t - 1.0f) * (t - 1.0f);
        case Ease::InOutBack: {
            constexpr float C = InOutBackOvershoot;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((C + 1.0f) * u - C) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((C + 1.0f) * u + C) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticFrequency);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticFrequency) + 1.0f;
        case Ease::InOutElastic: {
            // At `t` = 0.5 the angle is -1.125 * 2 pi / 4.5 = -pi / 2, so `phase` is -1 and both
            // halves give 0.5.
            const float phase = std::sin((20.0f * t - 11.125f) * InOutElasticFrequency);
            if (t < 0.5f) {
                return -std::exp2(20.0f * t - 10.0f) * phase / 2.0f;
            }
            return std::exp2(-20.0f * t + 10.0f) * phase / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            // OutBounce mirrored in time and height, so the small hops come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine
