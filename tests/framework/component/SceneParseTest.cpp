#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "framework/component/SceneComponent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using framework::SceneComponent;

TEST(SceneParse, ABrokenSceneIsRefusedWithOneMessageNamingTheAsset) {
    struct Case {
        const char* m_Name;
        std::string m_Text;
        const char* m_Message;  // what the one error must contain
    };
    // name, scene text, expected part of the error
    const Case cases[] = {
        // a "format" that is not a string once threw out of the loader and ended the game
        {"format is a number", R"({"format": 5, "version": 1, "root": {"name": "S"}})",
         "Main: format: expected \"tervane-scene\""},
        {"format of a prefab", R"({"format": "tervane-prefab", "version": 1, "root": {"name": "S"}})",
         "Main: format: expected \"tervane-scene\""},
        {"not an object", "[1, 2]", "Main"},
        // a number beyond a double made the JSON library throw out of the prefab reader
        {"number overflow", R"({"format": "tervane-scene", "root": 1E400})", "Main: number overflow"},
        {"syntax error", "{\"format\": \"tervane-scene\",\n  oops}", "line 2"},
        // deep enough to exhaust the stack when the document is written out again for the prefab reader
        {"nested too deep", std::string("{\"root\": ").append(200000, '[').append(200000, ']').append("}"),
         "Main: line 1, column 137: arrays and objects nest deeper than 128 levels"},
    };
    const engine::ComponentRegistry registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        const engine::PrefabParseResult parsed = SceneComponent::ParseScene(c.m_Text, "Main", registry);
        EXPECT_FALSE(parsed.Ok());
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_NE(parsed.errors[0].find(c.m_Message), std::string::npos) << parsed.errors[0];
    }
}

TEST(SceneParse, ASceneIsReadAsThePrefabOfItsRoot) {
    const engine::ComponentRegistry registry;
    const engine::PrefabParseResult parsed = SceneComponent::ParseScene(
        R"({"format": "tervane-scene", "version": 1, "root": {"name": "Stage", "children": [{"name": "Ground"}]}})",
        "Main", registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    EXPECT_EQ(parsed.document->GetRoot().object.name, "Stage");
    ASSERT_EQ(parsed.document->GetRoot().children.size(), 1u);
}

}  // namespace
