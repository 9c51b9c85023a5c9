/*
 * Builds error messages that name an asset and a field path, and holds back references between
 * objects until the tree exists. The current path is one string: entering a field lengthens it,
 * and the scope handed back restores the earlier text when it ends. A reference request stores the
 * path of that moment beside its callback, so a failure found much later still names the right
 * field.
 */
#include "engine/asset/PrefabReadContext.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <utility>

namespace engine {

PrefabReadContext::Scope::~Scope() {
    // Puts back the whole saved string instead of cutting off a part, so nested scopes must end in
    // reverse order of their creation.
    m_Context->m_Path = std::move(m_PreviousPath);
}

PrefabReadContext::PrefabReadContext(std::string assetName) : m_AssetName(std::move(assetName)) {}

std::string PrefabReadContext::PathTo(std::string_view field) const {
    std::string path = m_Path;
    // The separator goes only between two non-empty parts: "root" and "children" give
    // "root/children", while "root" at the top stays "root".
    if (!path.empty() && !field.empty()) {
        path += '/';
    }
    path.append(field);
    return path;
}

PrefabReadContext::Scope PrefabReadContext::Enter(std::string_view field) {
    std::string previous = m_Path;
    m_Path = PathTo(field);
    return Scope(*this, std::move(previous));
}

PrefabReadContext::Scope PrefabReadContext::Enter(std::size_t index) {
    return Enter(std::to_string(index));
}

PrefabReadContext::Scope PrefabReadContext::EnterPath(std::string path) {
    std::string previous = std::move(m_Path);
    m_Path = std::move(path);
    return Scope(*this, std::move(previous));
}

void PrefabReadContext::AddError(std::string_view field, std::string_view message) {
    m_Errors.push_back(Describe(PathTo(field), message));
}

void PrefabReadContext::AddError(std::string_view message) {
    m_Errors.push_back(Describe(m_Path, message));
}

void PrefabReadContext::ResolveLater(std::string referencePath,
                                     std::function<void(Transform& target)> assign) {
    m_References.push_back({m_Path, std::move(referencePath), std::move(assign)});
}

void PrefabReadContext::ResolveReferences(Transform& root) {
    // An assignment may ask for more (a component configuring a helper); take them in rounds.
    while (!m_References.empty()) {
        // The batch is moved out first because a callback may call ResolveLater, and growing the
        // vector being iterated would invalidate the loop.
        std::vector<PendingReference> round = std::move(m_References);
        m_References.clear();
        for (PendingReference& reference : round) {
            Transform* target = root.Find(reference.referencePath);
            if (!target) {
                std::string message("no object at '");
                message.append(reference.referencePath);
                message.append("' below the prefab root '");
                message.append(root.GetGameObject()->GetName());
                message.append("'");
                // Uses the stored path, not AddError, because m_Path no longer points at the field
                // that asked. The remaining references are still tried, so one pass reports every
                // missing target.
                m_Errors.push_back(Describe(reference.fieldPath, message));
                continue;
            }
            if (reference.assign) {
                reference.assign(*target);
            }
        }
    }
}

std::string PrefabReadContext::Describe(std::string_view path, std::string_view message) const {
    std::string text = m_AssetName;
    text.append(": ");
    if (!path.empty()) {
        text.append(path);
        text.append(": ");
    }
    text.append(message);
    return text;
}

}  // namespace engine
