#pragma once

#include <string_view>

namespace tervane {

/// Saves the settings store after a change, logging a failure with its reason. Every change
/// of persisted state is saved in the call that makes it; a failed save leaves the old file
/// intact and the game running with the new value in memory.
void SaveSettings(std::string_view reason);

}  // namespace tervane
