#include "engine/camera/Damping.h"

#include <cmath>

namespace engine {

namespace {

// ln(0.01): what is left of a gap after one damping time.
constexpr float LogResidual = -4.60517019f;

}  // namespace

float DampingFactor(float dampingSeconds, float deltaSeconds) {
    if (!(dampingSeconds > 0.0f)) {
        return 1.0f;
    }
    if (!(deltaSeconds > 0.0f)) {
        return 0.0f;
    }
    return 1.0f - std::exp(LogResidual * deltaSeconds / dampingSeconds);
}

}  // namespace engine
