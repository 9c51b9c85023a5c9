#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace tervane::test {

/// A fresh directory under the test temp folder, removed with everything in it on destruction.
/// It is world-traversable so that a child running as another user can reach files inside.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "tervane-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            m_Path = made;
            ::chmod(made, 0755);
        }
    }
    ~TempDirectory() {
        std::error_code ignored;
        // Undo any read-only permissions a test left, or the removal fails for a non-root user.
        for (auto it = std::filesystem::recursive_directory_iterator(m_Path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// Writes `text` to the file, replacing it.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// The whole file, or nullopt if it cannot be opened.
inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tervane::test
