#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// The folders that asset names resolve into, searched in the order they were added.
/// An asset name such as "Assets/GameMain/Configs/DefaultConfig.txt" loses its leading "Assets/"
/// and the rest is joined to each root: <root>/GameMain/Configs/DefaultConfig.txt.
class AssetRoots {
public:
    /// Appends a root; later roots are searched after earlier ones. Duplicates are ignored.
    void Add(const std::filesystem::path& root);
    /// The roots in search order.
    const std::vector<std::filesystem::path>& Get() const { return m_Roots; }

    /// Empty when `assetName` is a valid asset name; otherwise why it is not. Valid names are
    /// relative, "/"-separated, with no empty, "." or ".." segment, no backslash and no NUL, so a
    /// valid name can never reach outside the roots. Touches no file.
    static std::string CheckName(std::string_view assetName);
    /// The part of a name that is joined to a root: the name without a leading "Assets/".
    static std::string_view RelativePart(std::string_view assetName);
    /// Where a valid name would live under each root, in search order. Touches no file.
    std::vector<std::filesystem::path> Candidates(std::string_view assetName) const;

private:
    std::vector<std::filesystem::path> m_Roots;
};

}  // namespace framework
