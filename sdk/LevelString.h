#pragma once

#include <string>

namespace tervane {

/// The analytics mission name of a level: "Level_" and the number left-filled with zeros to at
/// least four digits (7 gives "Level_0007", 12345 gives "Level_12345").
std::string LevelString(int level);

}  // namespace tervane
