#include "framework/resource/AssetRoots.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

TEST(AssetRootsTest, NamesMapUnderEveryRootInOrderOrAreRejected) {
    using namespace std::string_literals;
    AssetRoots roots;
    roots.Add("/src/assets");
    roots.Add("/build/generated-assets");
    roots.Add("/src/assets");  // a repeat does not search the same folder twice

    struct Case {
        std::string name;
        const char* relative;  // joined to each root; null when the name is rejected
    };
    // columns: asset name, path below each root
    const Case cases[] = {
        // the game's form
        {"Assets/GameMain/DataTables/Level.txt", "GameMain/DataTables/Level.txt"},
        // no prefix: used as is
        {"GameMain/Configs/DefaultConfig.txt", "GameMain/Configs/DefaultConfig.txt"},
        {"Assets/Assets/x.txt", "Assets/x.txt"},      // only one leading "Assets/" is stripped
        {"Assets/..hidden/a...b", "..hidden/a...b"},  // dots inside a segment are ordinary
        {"", nullptr},                                // empty
        {"..", nullptr},                              // parent segment on its own
        {"/etc/passwd", nullptr},                     // absolute
        {"Assets/../x", nullptr},                     // climbs out of the roots
        {"Assets/GameMain/./a", nullptr},             // "." segment
        {"Assets/GameMain/a/..", nullptr},            // trailing ".."
        {"Assets\\GameMain\\a.txt", nullptr},         // backslash separators
        {"Assets/GameMain//a.txt", nullptr},          // empty segment
        {"Assets/GameMain/", nullptr},                // names a folder
        {"Assets/", nullptr},                         // nothing after the prefix
        {"Assets/a\0/../../etc/passwd"s, nullptr},    // NUL would cut the path short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name: '" + c.name + "'");
        const std::string why = AssetRoots::CheckName(c.name);
        if (!c.relative) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(why, "");
        const auto paths = roots.Candidates(c.name);
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[0], std::filesystem::path("/src/assets") / c.relative);
        EXPECT_EQ(paths[1], std::filesystem::path("/build/generated-assets") / c.relative);
    }
}

}  // namespace
}  // namespace framework
