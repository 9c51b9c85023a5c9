/*
 * Pins down what the loader makes of tree documents, both the ones it accepts and the ones it
 * rejects. Small documents are put together in memory to check the exact error texts, and fixture
 * files cover a full tree and the failures that come from reading a file. The loader looks task
 * types up in a registry, so the built-in tasks have to be registered before anything is parsed.
 * Problems come back as a list of messages in the result, next to an asset that is there only to
 * be used when the result is ok.
 */
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAsset.h"
#include "engine/behavior/TreeAssetLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A document around `root`, with the variable table `variables`.
std::string Tree(const char* root, const char* variables = "[]") {
    // Both arguments are pasted in as they are, without quoting or checking, so they must be JSON
    // text themselves. With a Wait node as `root` and no second argument, the text ends in
    // "variables": [], "root": {"type": "Wait"}}.
    std::string text(R"({"format": "tervane-tree", "version": 1, "variables": )");
    text.append(variables).append(R"(, "root": )").append(root).append("}");
    return text;
}

class TreeAssets : public ::testing::Test {
protected:
    // Runs after the members are built, so the loader already exists when the built-in types
    // arrive. That works because it consults the registry during parsing.
    TreeAssets() { m_Registry.RegisterBuiltins(); }

    engine::bt::TaskRegistry m_Registry;
    // Must stay below the registry, since members are built in declaration order and this one
    // takes the registry in its constructor.
    engine::bt::TreeAssetLoader m_Loader{m_Registry};
};

TEST_F(TreeAssets, ReportEveryMistakeWithItsPath) {
    // Each message starts with the document's name, followed by the path to the faulty value.
    // Array positions in a path count from zero: root/children/1/type is the type of the root's
    // second child. Mistakes about the number of children are reported at the children key, even
    // when the node has no such key.
    struct Case {
        std::string document;
        std::vector<std::string> errors;  // every message, in document order
    };
    // document, errors
    const Case cases[] = {
        // not our format at all
        {R"({"format": "tree", "version": 1, "root": {"type": "Wait"}})",
         {R"(test.tree.json: format: expected "tervane-tree", got "tree")"}},
        // a version from the future
        {R"({"format": "tervane-tree", "version": 2, "root": {"type": "Wait"}})",
         {"test.tree.json: version: expected 1, got 2"}},
        // a misspelt top-level key
        {R"({"format": "tervane-tree", "version": 1, "startWhenEnable": true, "root": {"type": "Wait"}})",
         {"test.tree.json: startWhenEnable: unknown key (expected format, version, name, startWhenEnabled, "
          "restartWhenComplete, variables, root)"}},
        // no root
        {R"({"format": "tervane-tree", "version": 1})",
         {"test.tree.json: root: missing: a tree needs a root node"}},
        // a variable type that does not exist
        {Tree(R"({"type": "Wait"})", R"([{"name": "Reach", "type": "Double"}])"),
         {R"(test.tree.json: variables/0/type: expected one of Float, Int, Bool, Vector3, GameObject, String, got "Double")"}},
        // a variable declared twice
        {Tree(R"({"type": "Wait"})", R"([{"name": "A", "type": "Int"}, {"name": "A", "type": "Int"}])"),
         {"test.tree.json: variables/1/name: variable 'A' is declared twice"}},
        // a default of the wrong shape
        {Tree(R"({"type": "Wait"})", R"([{"name": "Home", "type": "Vector3", "value": [1, 2]}])"),
         {"test.tree.json: variables/0/value: expected an array of three numbers (Vector3 variable), got "
          "[1,2]"}},
        // objects cannot come from an asset
        {Tree(R"({"type": "Wait"})", R"([{"name": "Player", "type": "GameObject", "value": "Rider"}])"),
         {"test.tree.json: variables/0/value: expected null (objects are given to a tree at run time) "
          R"((GameObject variable), got "Rider")"}},
        // an unknown task type deep in the tree
        {Tree(R"({"type": "Sequence", "children": [{"type": "Wait"}, {"type": "Sprint"}]})"),
         {"test.tree.json: root/children/1/type: unknown task type 'Sprint'"}},
        // a node without a type
        {Tree(R"({"type": "Sequence", "children": [{"name": "x"}]})"),
         {"test.tree.json: root/children/0/type: expected the name of a task type"}},
        // a misspelt field, with the fields there are
        {Tree(R"({"type": "Seek", "speeed": 3})"),
         {"test.tree.json: root/speeed: Seek has no field 'speeed' (its fields: speed angularSpeed "
          "arriveDistance "
          "target)"}},
        // a string for a number
        {Tree(R"({"type": "Wait", "waitTime": "long"})"),
         {R"(test.tree.json: root/waitTime: expected a number (Float field), got "long")"}},
        // a fraction for a whole number
        {Tree(R"({"type": "Repeater", "count": 2.5, "children": [{"type": "Wait"}]})"),
         {"test.tree.json: root/count: expected a whole number (Int field), got 2.5"}},
        // a binding to a variable that is not declared
        {Tree(R"({"type": "IsTargetWithinDistance", "target": {"var": "Player"}})"),
         {"test.tree.json: root/target: binds to unknown variable 'Player'"}},
        // a binding to a variable of another type
        {Tree(R"({"type": "IsTargetWithinDistance", "target": {"var": "Reach"}})",
              R"([{"name": "Reach", "type": "Float"}])"),
         {"test.tree.json: root/target: binds to variable 'Reach' of type Float, but the field is "
          "GameObject"}},
        // a binding written wrongly
        {Tree(R"({"type": "IsTargetWithinDistance", "distance": {"variable": "Reach"}})"),
         {R"(test.tree.json: root/distance: a binding is written {"var": "<variable name>"}, got {"variable":"Reach"})"}},
        // a leaf with children
        {Tree(R"({"type": "Wait", "children": [{"type": "Wait"}]})"),
         {"test.tree.json: root/children: Wait takes no children, not 1"}},
        // a decorator with two children
        {Tree(
             R"({"type": "Sequence", "children": [{"type": "Wait"}, {"type": "Inverter", "children": [{"type": "Wait"}, {"type": "Wait"}]}]})"),
         {"test.tree.json: root/children/1/children: Inverter takes exactly 1 child, not 2"}},
        // a decorator with none
        {Tree(R"({"type": "Inverter"})"),
         {"test.tree.json: root/children: Inverter takes exactly 1 child, not 0"}},
        // children that are not a list
        {Tree(R"({"type": "Sequence", "children": {"type": "Wait"}})"),
         {"test.tree.json: root/children: expected an array of nodes"}},
        // several mistakes are all reported
        {Tree(
             R"({"type": "Sequence", "children": [{"type": "Sprint"}, {"type": "Wait", "waitTime": true}]})"),
         {"test.tree.json: root/children/0/type: unknown task type 'Sprint'",
          "test.tree.json: root/children/1/waitTime: expected a number (Float field), got true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // The name is only a label for the messages; the text comes from memory and no such file
        // is opened.
        const engine::bt::TreeAssetLoader::Result result = m_Loader.Parse(c.document, "test.tree.json");
        EXPECT_FALSE(result.Ok());
        // The whole list is compared, so an extra message fails as surely as an absent one. This
        // shows that one mistake does not cause follow-up errors: the unknown type 'Sprint' gives
        // a single message, and its sibling is still checked.
        EXPECT_EQ(result.errors, c.errors);
    }
}

TEST_F(TreeAssets, ReadTheWholeFormat) {
    // The fixture sets many parts of the format at once, with values that differ from each other,
    // so a mix-up between keys would be noticed.
    const engine::bt::TreeAssetLoader::Result result =
        m_Loader.LoadFile(std::string(TERVANE_TEST_FIXTURES) + "/behavior/guard.tree.json");
    // Has to stop the test on failure, because the asset is dereferenced on the next line.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const engine::bt::TreeAsset& asset = *result.asset;
    EXPECT_EQ(asset.name, "Guard");
    EXPECT_FALSE(asset.startWhenEnabled);
    EXPECT_TRUE(asset.restartWhenComplete);
    // Compared by address: the asset points to the registry it was parsed with and holds no copy,
    // so the registry has to live as long as the asset is used to create tasks.
    EXPECT_EQ(asset.registry, &m_Registry);

    // Stops the test before the indexing below could run past the end. Variables keep the order of
    // the document.
    ASSERT_EQ(asset.variables.size(), 4u);
    // A GameObject variable can only hold null in an asset, so it equals the default of its type.
    EXPECT_EQ(asset.variables[0].value, engine::bt::DefaultValueOf(engine::bt::VariableType::GameObject));
    EXPECT_EQ(asset.variables[1].value, engine::bt::VariableValue(glm::vec3(2.0f, 0.0f, -3.0f)));
    EXPECT_EQ(asset.variables[2].value, engine::bt::VariableValue(6.0f)) << "a whole number is a fine Float";
    EXPECT_EQ(asset.variables[3].value, engine::bt::VariableValue(std::string("on guard")));

    EXPECT_EQ(asset.root.type, "Selector");
    EXPECT_EQ(asset.root.name, "Choose");
    ASSERT_EQ(asset.root.children.size(), 2u);
    // Follows the tree down by position: the first branch of the selector, then the second node in
    // that branch.
    const engine::bt::TreeAsset::Node& flee = asset.root.children[0].children[1];
    ASSERT_EQ(flee.fields.size(), 4u);
    EXPECT_EQ(flee.fields[0].name, "target");
    // A bound field stores the name of its variable in `binding`, whereas a literal such as the 12
    // below is stored in `value`, already converted to the field's type.
    EXPECT_EQ(flee.fields[0].binding, "Player");
    EXPECT_EQ(flee.fields[1].name, "fleeDistance");
    EXPECT_EQ(flee.fields[1].value, engine::bt::VariableValue(12.0f));
    const engine::bt::TreeAsset::Node& repeater = asset.root.children[1].children[1];
    // The type counts as well as the number: this is an Int 2 and the next one a Bool, as the task
    // declares its fields.
    EXPECT_EQ(repeater.fields[0].value, engine::bt::VariableValue(2));
    EXPECT_EQ(repeater.fields[1].value, engine::bt::VariableValue(true));
}

TEST_F(TreeAssets, NameTheLineOfMalformedJsonAndTheFileThatCannotBeRead) {
    const std::string fixtures = std::string(TERVANE_TEST_FIXTURES) + "/behavior/";
    // Only the start is compared, since the rest is the JSON parser's own wording. The line number
    // takes the place of a path here, because malformed text has no nodes to point to. The list
    // must hold exactly this one message.
    EXPECT_THAT(m_Loader.LoadFile(fixtures + "broken.tree.json").errors,
                ElementsAre(StartsWith(fixtures + "broken.tree.json:4: malformed JSON: ")));
    // An unreadable file is reported through the same list of errors, so callers need no separate
    // handling for it.
    EXPECT_THAT(m_Loader.LoadFile(fixtures + "missing.tree.json").errors,
                ElementsAre(fixtures + "missing.tree.json: cannot read the file"));
}

}  // namespace
