#include "engine/animation/ClipAsset.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAssetLoader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiLayoutDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Documents that once ended the game instead of being refused, and what the refusal must say. Every
// asset reader (prefab, layout, clip, tree, atlas) is given each of them.
TEST(AssetReaders, RefuseHostileJsonWithOneMessageNamingTheAsset) {
    struct Document {
        const char* m_Name;
        std::string m_Text;
        const char* m_Message;  // part of the one error
    };
    // fault, document, expected part of the error
    const Document documents[] = {
        // a million levels: the stack ran out (trees, layouts), or minutes and gigabytes went by
        // (prefabs, whose duplicate-key check builds a path per level)
        {"nested too deep",
         std::string("{\"format\": ").append(1000000, '[').append(1000000, ']').append("}"),
         "line 1, column 139: arrays and objects nest deeper than 128 levels"},
        // a number beyond a double made the JSON library throw something other than a syntax error
        {"number overflow", "{\"format\": 1E400}", "number overflow"},
    };

    engine::ComponentRegistry components;
    engine::bt::TaskRegistry tasks;
    tasks.RegisterBuiltins();
    const engine::bt::TreeAssetLoader trees(tasks);
    struct Reader {
        const char* m_Name;
        std::function<std::vector<std::string>(const std::string&)> m_Parse;  // the errors
    };
    // reader, how it is called
    const Reader readers[] = {
        {"prefab",
         [&](const std::string& text) {
             return engine::PrefabDocument::Parse(text, "Hostile", components).errors;
         }},
        {"layout",
         [](const std::string& text) { return engine::ui::UiLayoutDocument::Parse(text, "Hostile").errors; }},
        {"clip",
         [](const std::string& text) {
             return std::vector<std::string>{engine::ClipAsset::Parse(text, "Hostile").error};
         }},
        {"tree", [&](const std::string& text) { return trees.Parse(text, "Hostile").errors; }},
        {"atlas",
         [](const std::string& text) {
             std::vector<std::string> errors;
             engine::SpriteAtlasData::Parse(text, "Hostile", errors);
             return errors;
         }},
    };
    for (const Document& document : documents) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(document.m_Name) + " read as " + reader.m_Name);
            const std::vector<std::string> errors = reader.m_Parse(document.m_Text);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("Hostile"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(document.m_Message), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
