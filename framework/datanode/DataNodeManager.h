#pragma once

#include "framework/core/Variable.h"
#include "framework/datanode/DataNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// The data-node tree: values filed under dotted paths ("Player.EntityLogic") so that parties
/// which know nothing of each other can find shared things. Every path names a node below the
/// root; its segments may not be empty or contain '.'. A bad path is logged and the call does
/// nothing (reads give an empty value or null).
class DataNodeManager {
public:
    DataNodeManager();

    /// Stores the value at the path, creating the nodes on the way; overwrites any previous value.
    void SetData(std::string_view path, Variable data);
    /// The value at the path, or an empty Variable if the node is absent or the path bad.
    Variable GetData(std::string_view path) const;
    /// The node at the path, or null.
    DataNode* GetNode(std::string_view path);
    const DataNode* GetNode(std::string_view path) const;
    /// The node at the path, created with its ancestors if absent; null only for a bad path.
    DataNode* GetOrAddNode(std::string_view path);
    /// Removes the node and everything below it; false if absent or the path is bad.
    bool RemoveNode(std::string_view path);
    /// Removes every node.
    void Clear();

    /// The root (no name, no parent); its children are the first segments of every path.
    DataNode& Root() { return m_Root; }

private:
    // The segments of a valid path, or nothing (logged with the calling operation's name).
    static std::optional<std::vector<std::string_view>> SplitPath(std::string_view path,
                                                                  const char* operation);

    const DataNode* FindNode(std::string_view path, const char* operation) const;

    DataNode m_Root;
};

}  // namespace framework
