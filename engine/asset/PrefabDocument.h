#pragma once

#include "engine/asset/PrefabNode.h"
#include "engine/asset/PrefabParseResult.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class PrefabReadContext;
class Scene;
class Transform;
class World;

/// A parsed object template (".prefab.json"), checked and kept in memory so that it can be
/// instantiated any number of times without reading or parsing again. Immutable once parsed; share it
/// through the shared pointer that Parse hands out.
class PrefabDocument {
public:
    /// The top-level "format" value this reader accepts.
    static constexpr std::string_view FormatName = "tervane-prefab";
    /// The one "version" this reader accepts.
    static constexpr int FormatVersion = 1;

    /// Parses and checks a whole document: JSON syntax (with line and column), the top level, every
    /// node's fields and values, and that every component type is registered in `registry` (whose
    /// factories are copied, so the registry need not outlive the document). Every error is collected.
    static PrefabParseResult Parse(std::string_view text, const std::string& assetName,
                                   const ComponentRegistry& registry);

    /// The asset name given to Parse, used in messages.
    const std::string& GetAssetName() const { return m_AssetName; }

    /// The parsed root object.
    const PrefabNode& GetRoot() const { return m_Root; }

    /// Builds the tree under `parent` (or as a root of `scene`, or of the active scene) and returns its
    /// root. The root stays inactive while objects and components are created and references are
    /// resolved, so that Awake and OnEnable run only once everything is in place, when the root takes
    /// its own "active" flag. If a factory or a reference fails, the partial tree is destroyed, the
    /// errors are logged (and appended to `errors` if given) and null is returned.
    GameObject* Instantiate(World& world, Transform* parent = nullptr, Scene* scene = nullptr,
                            std::vector<std::string>* errors = nullptr) const;

private:
    PrefabDocument(std::string assetName, PrefabNode root);

    struct BuiltObject {
        const PrefabNode* node;
        Handle<GameObject> object;
    };

    // Creates the objects of `node` and below on `object` (already created), in pre-order.
    void Build(World& world, const PrefabNode& node, GameObject& object,
               std::vector<BuiltObject>& built) const;
    // Runs the node's component factories on its object, in order.
    static void AddComponents(const PrefabNode& node, GameObject& object, PrefabReadContext& context);

    std::string m_AssetName;
    PrefabNode m_Root;
};

}  // namespace engine
