/*
 * Implements a tree node that owns its children through unique_ptr and points back to its parent
 * without owning it. Lookups scan the children in creation order, and erasing a child destroys its
 * whole subtree.
 */
#include "framework/datanode/DataNode.h"

#include <algorithm>
#include <utility>

namespace framework {

DataNode::DataNode(std::string name, DataNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}

std::string DataNode::FullName() const {
    if (!m_Parent) {
        return {};
    }
    // Recurses up to the root, whose name is left out: for EntityLogic under Player the parent
    // gives "Player" and the result is "Player.EntityLogic".
    std::string parentName = m_Parent->FullName();
    return parentName.empty() ? m_Name : parentName + "." + m_Name;
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->m_Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

DataNode* DataNode::GetChild(std::size_t index) const {
    return index < m_Children.size() ? m_Children[index].get() : nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name) {
    if (DataNode* existing = GetChild(name)) {
        return existing;
    }
    // Nodes are held by pointer, so growth of the vector does not move nodes that callers already
    // point to.
    m_Children.push_back(std::make_unique<DataNode>(std::string(name), this));
    return m_Children.back().get();
}

bool DataNode::RemoveChild(std::string_view name) {
    auto it = std::find_if(m_Children.begin(), m_Children.end(),
                           [&](const std::unique_ptr<DataNode>& child) { return child->m_Name == name; });
    if (it == m_Children.end()) {
        return false;
    }
    m_Children.erase(it);
    return true;
}

void DataNode::Clear() {
    m_Data = Variable();
    m_Children.clear();
}

}  // namespace framework
