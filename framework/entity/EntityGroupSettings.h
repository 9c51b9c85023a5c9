#pragma once

#include <string>

namespace framework {

/// An entity group as the game's setup describes it: a name and how its hidden instances are pooled.
struct EntityGroupSettings {
    std::string name;                           ///< unique among the groups ("Character")
    float instanceAutoReleaseInterval = 60.0f;  ///< real seconds between releases of unused instances
    int instanceCapacity = 16;                  ///< hidden instances kept at most after a release
    float instanceExpireTime = 60.0f;           ///< real seconds a hidden instance may wait unused
    int priority = 0;                           ///< kept for the game; does not order loads
};

}  // namespace framework
