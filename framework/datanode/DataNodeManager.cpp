/*
 * Files values in a tree under dotted paths. Each path operation first has SplitPath cut and check
 * the whole path, then walks down from m_Root one segment at a time. Writing creates the nodes
 * that are missing, while reading and removing stop at the first absent one.
 */
#include "framework/datanode/DataNodeManager.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace framework {

DataNodeManager::DataNodeManager() : m_Root("", nullptr) {}

// The segments are views into path and are valid only as long as its text. "Player.EntityLogic"
// gives two segments, with the second search starting at character 7.
std::optional<std::vector<std::string_view>> DataNodeManager::SplitPath(std::string_view path,
                                                                        const char* operation) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string_view segment =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Catches an empty path, a leading or trailing dot and two dots in a row; "a." fails at
        // character 2.
        if (segment.empty()) {
            spdlog::error("DataNodeManager::{}: bad path \"{}\": a node name is empty at character {}",
                          operation, path, start);
            return std::nullopt;
        }
        segments.push_back(segment);
        if (dot == std::string_view::npos) {
            return segments;
        }
        start = dot + 1;
    }
}

void DataNodeManager::SetData(std::string_view path, Variable data) {
    if (DataNode* node = GetOrAddNode(path)) {
        node->SetData(std::move(data));
    }
}

Variable DataNodeManager::GetData(std::string_view path) const {
    const DataNode* node = FindNode(path, "GetData");
    return node ? node->GetData() : Variable();
}

const DataNode* DataNodeManager::GetNode(std::string_view path) const {
    return FindNode(path, "GetNode");
}

DataNode* DataNodeManager::GetNode(std::string_view path) {
    return const_cast<DataNode*>(FindNode(path, "GetNode"));
}

const DataNode* DataNodeManager::FindNode(std::string_view path, const char* operation) const {
    auto segments = SplitPath(path, operation);
    if (!segments) {
        return nullptr;
    }
    const DataNode* node = &m_Root;
    for (std::string_view segment : *segments) {
        node = node->GetChild(segment);
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

DataNode* DataNodeManager::GetOrAddNode(std::string_view path) {
    // The path is checked in full before any node is made, so a bad path such as "a..b" does not
    // leave a stray "a" behind.
    auto segments = SplitPath(path, "GetOrAddNode");
    if (!segments) {
        return nullptr;
    }
    DataNode* node = &m_Root;
    for (std::string_view segment : *segments) {
        node = node->GetOrAddChild(segment);
    }
    return node;
}

bool DataNodeManager::RemoveNode(std::string_view path) {
    auto segments = SplitPath(path, "RemoveNode");
    if (!segments) {
        return false;
    }
    DataNode* parent = &m_Root;
    // Stops one short of the last segment, because a node is removed through its parent. With a
    // single segment the loop does not run and the parent is the root.
    for (std::size_t i = 0; i + 1 < segments->size(); ++i) {
        parent = parent->GetChild((*segments)[i]);
        if (!parent) {
            return false;
        }
    }
    return parent->RemoveChild(segments->back());
}

void DataNodeManager::Clear() {
    m_Root.Clear();
}

}  // namespace framework
