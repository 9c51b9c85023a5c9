#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tervane::test {

/// A fresh folder for one test, under the test build folder, removed when the test ends.
/// Tests run as separate processes in parallel, so the folder is named after the running test.
class TempAssetRoot {
public:
    explicit TempAssetRoot(std::string_view suffix = "root") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string(info->test_suite_name()) + "." + info->name() + "." + std::string(suffix);
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        m_Path = std::filesystem::path(TERVANE_TEST_BINARY_DIR) / "temp-assets" / name;
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempAssetRoot() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    /// Writes `content` to <root>/<relative>, creating folders.
    void Write(const std::string& relative, std::string_view content) const {
        const auto path = m_Path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

private:
    std::filesystem::path m_Path;
};

}  // namespace tervane::test
