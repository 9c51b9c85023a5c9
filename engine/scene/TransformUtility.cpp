/*
 * Finds a descendant by name anywhere below a root and returns either the transform or its path,
 * and resets local poses. Both lookups refuse a null root or the root's own name, then run the
 * same depth-first Search, which records the chain of transforms from below the root to the match.
 * FindChild takes the last element of that chain, while FindChildPath joins the names along it.
 */
#include "engine/scene/TransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace engine {

namespace {

// The exact texts are what the game's logs have always shown; the context after them is for us.
constexpr const char* MissingRootMessage = "错误:不能传入空";
constexpr const char* SameAsRootMessage = "错误:名字与parent重复";
// Reads "error: child object not found"; only FindChild logs it.
constexpr const char* NotFoundMessage = "错误:找不到子物体";

// Depth-first pre-order below `parent`; on a match `path` holds the transforms from the top down.
bool Search(Transform* parent, const std::string& name, std::vector<Transform*>& path) {
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        path.push_back(child);
        // The child's own name is tested before its subtree, so a match higher on a branch wins
        // over one nested below it.
        if (child->GetGameObject()->GetName() == name || Search(child, name, path)) {
            return true;
        }
        // Nothing matched in this branch, so the child is taken off again and path holds just the
        // ancestors of the next candidate.
        path.pop_back();
    }
    return false;
}

}  // namespace

Transform* TransformUtility::FindChild(Transform* root, const std::string& name) {
    if (!root) {
        spdlog::warn("{} (looking for child '{}' without a root)", MissingRootMessage, name);
        return nullptr;
    }
    const std::string& rootName = root->GetGameObject()->GetName();
    // Refused before searching, even if a descendant shares the root's name.
    if (name == rootName) {
        spdlog::warn("{} (child '{}' has the root's own name)", SameAsRootMessage, name);
        return nullptr;
    }
    std::vector<Transform*> path;
    if (!Search(root, name, path)) {
        spdlog::warn("{} (no child '{}' below '{}')", NotFoundMessage, name, rootName);
        return nullptr;
    }
    // A successful Search leaves at least the match itself in path, so back is valid.
    return path.back();
}

std::optional<std::string> TransformUtility::FindChildPath(Transform* root, const std::string& name) {
    if (!root) {
        spdlog::warn("{} (looking for the path of '{}' without a root)", MissingRootMessage, name);
        return std::nullopt;
    }
    const std::string& rootName = root->GetGameObject()->GetName();
    if (name == rootName) {
        spdlog::warn("{} (child '{}' has the root's own name)", SameAsRootMessage, name);
        return std::nullopt;
    }
    std::vector<Transform*> path;
    if (!Search(root, name, path)) {
        // The game has always reported a missing child here with the missing-root text.
        spdlog::warn("{} (no child '{}' below '{}')", MissingRootMessage, name, rootName);
        return std::nullopt;
    }
    // The root is not part of path, so for a root "Body" holding "Arm" holding "Hand" the result
    // is "Arm/Hand".
    std::string joined;
    for (const Transform* step : path) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += step->GetGameObject()->GetName();
    }
    return joined;
}

// Only the local pose is reset, so the object ends up at its parent's pose rather than at the
// world origin unless it is a root.
void TransformUtility::ResetTransform(Transform* transform) {
    if (!transform) {
        spdlog::warn("{} (nothing to reset)", MissingRootMessage);
        return;
    }
    transform->SetLocalPosition(glm::vec3(0.0f));
    transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace engine
