#pragma once

#include <string>

namespace engine {

/// The own properties of a GameObject as an asset describes it.
struct GameObjectSettings {
    std::string name;    ///< used by Transform::Find and the child lookups
    int layer = 0;       ///< 0..31
    bool active = true;  ///< the object's own active flag
};

}  // namespace engine
