#pragma once

#include "framework/core/Variable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

/// One node of the data-node tree: a name, a value and child nodes. Nodes are owned by their
/// parent (the root by the DataNodeManager); a pointer to a node stays valid until the node or
/// one of its ancestors is removed.
class DataNode {
public:
    /// A detached node; the manager builds the tree, so game code never makes nodes itself.
    DataNode(std::string name, DataNode* parent);
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    /// The node's own name (no dots).
    const std::string& Name() const { return m_Name; }
    /// The dotted path from below the root ("Player.EntityLogic"); empty for the root.
    std::string FullName() const;
    /// The parent, or null for the root.
    DataNode* Parent() const { return m_Parent; }

    /// The value stored here (empty if none).
    const Variable& GetData() const { return m_Data; }
    /// Replaces the value stored here.
    void SetData(Variable data) { m_Data = std::move(data); }

    /// Number of direct children.
    std::size_t ChildCount() const { return m_Children.size(); }
    /// The child with that name, or null.
    DataNode* GetChild(std::string_view name) const;
    /// The child at that index (in creation order), or null if out of range.
    DataNode* GetChild(std::size_t index) const;
    /// The child with that name, created if absent. The caller checks the name is valid.
    DataNode* GetOrAddChild(std::string_view name);
    /// Removes the child and its subtree; false if there is no such child.
    bool RemoveChild(std::string_view name);

    /// Removes the value and every child.
    void Clear();

private:
    std::string m_Name;
    DataNode* m_Parent = nullptr;
    Variable m_Data;
    std::vector<std::unique_ptr<DataNode>> m_Children;
};

}  // namespace framework
