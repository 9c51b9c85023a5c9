/*
 * Maps each haptic type to a fixed motor strength and length in milliseconds.
 */
#include "engine/input/RumblePulse.h"

namespace engine {

RumblePulse RumbleFor(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0.15f, 20};
        case HapticType::Success:
            return {0.45f, 120};
        case HapticType::Warning:
            return {0.6f, 160};
        case HapticType::Failure:
            return {0.8f, 240};
        case HapticType::LightImpact:
            return {0.3f, 40};
        case HapticType::MediumImpact:
            return {0.55f, 70};
        case HapticType::HeavyImpact:
            return {0.9f, 110};
    }
    // Reached only by a value outside the enum; it gives zero strength for zero milliseconds, so
    // nothing is felt.
    return {};
}

}  // namespace engine
