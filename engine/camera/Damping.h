#pragma once

namespace engine {

/// Share (0..1) of the remaining gap to close in a step of `deltaSeconds`, for exponential damping
/// that closes 99 % of any gap in `dampingSeconds`. Frame-rate independent: two steps of dt/2 close
/// exactly what one step of dt does. A damping of 0 (or less) closes the gap at once; a step of 0
/// (or less) closes nothing.
float DampingFactor(float dampingSeconds, float deltaSeconds);

}  // namespace engine
