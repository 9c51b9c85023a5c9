#pragma once

#include <optional>
#include <string>

namespace engine {

class Transform;

/// Lookups of named children below a root, as the game's entities use them to find their attach
/// points and drivers, plus a local reset. Failures are logged as warnings and yield nothing.
class TransformUtility {
public:
    TransformUtility() = delete;

    /// The first descendant of `root` named `name` in depth-first pre-order, inactive ones included.
    /// Null (with a warning) when `root` is null, when `name` is the root's own name, or on no match.
    static Transform* FindChild(Transform* root, const std::string& name);

    /// The "/"-joined names from below `root` down to the descendant FindChild would pick, usable with
    /// Transform::Find. Nothing (with a warning) when `root` is null or nothing matches, or when `name`
    /// is the root's own name.
    static std::optional<std::string> FindChildPath(Transform* root, const std::string& name);

    /// Local position zero, rotation identity, scale one. Null is logged and ignored.
    static void ResetTransform(Transform* transform);
};

}  // namespace engine
