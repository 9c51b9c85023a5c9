#pragma once

#include <cstdint>

namespace tervane {

/// The charge-and-release tracker's state: holding the joystick charges, the release frees a dash.
enum class DashState : int32_t { None = 0, Charge = 1, Freed = 2 };

}  // namespace tervane
