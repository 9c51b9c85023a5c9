#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Transform;

/// What reading one prefab needs besides the JSON: the asset's name and the field path being read,
/// for messages such as "Player.prefab.json: root/children/1/components/0/size: expected ...", the
/// errors found so far, and references to other objects of the prefab that can only be resolved
/// once the whole tree exists. Lives for one parse or one instantiation.
class PrefabReadContext {
public:
    /// Descends into a field or array element for as long as it lives; scopes nest like the JSON.
    class [[nodiscard]] Scope {
    public:
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class PrefabReadContext;
        Scope(PrefabReadContext& context, std::string previousPath)
            : m_Context(&context), m_PreviousPath(std::move(previousPath)) {}

        PrefabReadContext* m_Context;
        std::string m_PreviousPath;
    };

    /// Reads on behalf of `assetName`, which starts every message.
    explicit PrefabReadContext(std::string assetName);

    /// The asset's name as given.
    const std::string& AssetName() const { return m_AssetName; }

    /// The "/"-joined path of the field being read ("root/children/2/components/0"); empty at the top.
    const std::string& Path() const { return m_Path; }

    /// The path of `field` below the current one.
    std::string PathTo(std::string_view field) const;

    /// Enters an object field until the scope ends.
    Scope Enter(std::string_view field);

    /// Enters an array element until the scope ends.
    Scope Enter(std::size_t index);

    /// Records "asset: path/field: message" for `field` below the current path.
    void AddError(std::string_view field, std::string_view message);

    /// Records "asset: path: message" for the current path itself.
    void AddError(std::string_view message);

    /// True once any error has been recorded.
    bool HasErrors() const { return !m_Errors.empty(); }

    /// The recorded messages, in the order found.
    const std::vector<std::string>& Errors() const { return m_Errors; }

    /// Asks for `assign` to run with the object at `referencePath` ("/"-separated names below the
    /// prefab root, as Transform::Find reads them; "" is the root itself) once the whole tree has been
    /// built. If nothing is there, an error names the current path. Only an instantiation resolves
    /// references; requests made outside one are dropped.
    void ResolveLater(std::string referencePath, std::function<void(Transform& target)> assign);

private:
    friend class PrefabDocument;

    struct PendingReference {
        std::string fieldPath;
        std::string referencePath;
        std::function<void(Transform&)> assign;
    };

    // Replaces the whole path (a field path remembered at parse time) until the scope ends.
    Scope EnterPath(std::string path);

    // Runs every requested resolution against the built tree below `root`.
    void ResolveReferences(Transform& root);

    std::string Describe(std::string_view path, std::string_view message) const;

    std::string m_AssetName;
    std::string m_Path;
    std::vector<std::string> m_Errors;
    std::vector<PendingReference> m_References;
};

}  // namespace engine
