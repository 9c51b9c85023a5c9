/*
 * Formats a level number in a stack buffer; -7 gives "Level_-007".
 */
#include "sdk/LevelString.h"

#include <cstdio>

namespace tervane {

std::string LevelString(int level) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "Level_%04d", level);
    return buffer;
}

}  // namespace tervane
