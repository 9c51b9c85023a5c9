/*
 * Checks asset names as plain text and joins them to the roots. Candidates() does not check its
 * argument, so a name has to pass CheckName() first: joining an absolute path with operator/ would
 * discard the root. Both strip the prefix with RelativePart(), so the segments checked are the
 * ones joined.
 */
#include "framework/resource/AssetRoots.h"

#include <algorithm>

namespace framework {

namespace {
constexpr std::string_view AssetsPrefix = "Assets/";
}

void AssetRoots::Add(const std::filesystem::path& root) {
    // Paths are compared as written, without asking the file system, so "data" and "./data" are
    // two roots.
    if (std::find(m_Roots.begin(), m_Roots.end(), root) == m_Roots.end()) {
        m_Roots.push_back(root);
    }
}

std::string AssetRoots::CheckName(std::string_view assetName) {
    if (assetName.empty()) {
        return "the asset name is empty";
    }
    if (assetName.find('\0') != std::string_view::npos) {
        return "the asset name contains a NUL character";
    }
    if (assetName.find('\\') != std::string_view::npos) {
        return "the asset name contains a backslash; use '/' between folders";
    }
    if (assetName.front() == '/') {
        return "the asset name is an absolute path";
    }
    std::string_view relative = RelativePart(assetName);
    if (relative.empty()) {
        return "the asset name names no file";
    }
    size_t start = 0;
    // `<=` lets a trailing slash yield one last empty segment: for "a/" the second pass starts at
    // 2, equal to the size, and the name is refused; for "a" the next start is 2, past size 1, and
    // the loop ends.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty()) {
            return "the asset name has an empty path segment";
        }
        if (segment == "." || segment == "..") {
            return "the asset name has a '" + std::string(segment) + "' path segment";
        }
        start = end + 1;
    }
    return {};
}

std::string_view AssetRoots::RelativePart(std::string_view assetName) {
    if (assetName.starts_with(AssetsPrefix)) {
        assetName.remove_prefix(AssetsPrefix.size());
    }
    return assetName;
}

std::vector<std::filesystem::path> AssetRoots::Candidates(std::string_view assetName) const {
    std::vector<std::filesystem::path> paths;
    paths.reserve(m_Roots.size());
    const std::filesystem::path relative{std::string(RelativePart(assetName))};
    for (const auto& root : m_Roots) {
        paths.push_back(root / relative);
    }
    return paths;
}

}  // namespace framework
