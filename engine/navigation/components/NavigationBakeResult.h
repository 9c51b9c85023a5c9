#pragma once

#include <string>

namespace engine {

/// What a navigation bake of a scene hands back.
struct NavigationBakeResult {
    /// Empty on success; otherwise what went wrong, starting with the scene's name.
    std::string Error;
    /// Boxes of each kind that went into the bake (on failure, those that would have).
    int WalkableBoxCount = 0;
    int ObstacleBoxCount = 0;

    explicit operator bool() const { return Error.empty(); }
};

}  // namespace engine
