/*
 * Drives a tree of named nodes through dotted paths: writing creates the nodes on the way, reading
 * leaves the tree as it was, and removing a node takes everything below it. Each test, and each
 * bad path, starts with its own manager, so no data carries over.
 */
#include "engine/core/Object.h"
#include "framework/core/Variable.h"
#include "framework/datanode/DataNodeManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framework::Variable;

// Derives from engine::Object so that a Variable can observe it and GetObject can test for its
// type.
struct Player : engine::Object {};

TEST(DataNodeManager, SetCreatesThePathAndOverwrites) {
    framework::DataNodeManager nodes;
    nodes.SetData("Player.CameraPoint.EntityLogic", Variable::Int32(1));
    // The second write replaces the type as well as the value, from Int32 to String.
    nodes.SetData("Player.CameraPoint.EntityLogic", Variable::String("two"));
    EXPECT_EQ(nodes.GetData("Player.CameraPoint.EntityLogic").GetString(), "two");

    const framework::DataNode* middle = nodes.GetNode("Player.CameraPoint");
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->GetData().Empty()) << "nodes created on the way hold nothing";
    EXPECT_EQ(middle->ChildCount(), 1u);
    EXPECT_EQ(middle->GetChild("EntityLogic")->FullName(), "Player.CameraPoint.EntityLogic");
    EXPECT_EQ(nodes.GetOrAddNode("Player.CameraPoint"), middle)
        << "an existing node is found, not duplicated";

    EXPECT_TRUE(nodes.GetData("Player.Arrow").Empty());
    EXPECT_EQ(nodes.GetNode("Player.Arrow"), nullptr) << "reading does not create nodes";
}

TEST(DataNodeManager, ObservedEntityReadsAsGoneAfterItIsDestroyed) {
    framework::DataNodeManager nodes;
    auto player = std::make_unique<Player>();
    nodes.SetData("Player.EntityLogic", Variable::Object(player.get()));
    EXPECT_EQ(nodes.GetData("Player.EntityLogic").GetObject<Player>(), player.get());
    // The node does not own the player. It stays in the tree after this, and its variable yields
    // null instead of a dangling pointer.
    player.reset();
    EXPECT_EQ(nodes.GetData("Player.EntityLogic").GetObject<Player>(), nullptr);
}

TEST(DataNodeManager, RemoveTakesTheSubtree) {
    framework::DataNodeManager nodes;
    nodes.SetData("Game.Mode", Variable::Byte(1));
    // Game.Mode now has both a value and a child, since a node need not be a leaf to hold data.
    nodes.SetData("Game.Mode.Detail", Variable::Bool(true));
    nodes.SetData("Gamer", Variable::Bool(true));
    EXPECT_TRUE(nodes.RemoveNode("Game.Mode"));
    EXPECT_EQ(nodes.GetNode("Game.Mode.Detail"), nullptr);
    EXPECT_NE(nodes.GetNode("Game"), nullptr) << "the parent stays";
    EXPECT_FALSE(nodes.RemoveNode("Game.Mode")) << "already gone";
    EXPECT_FALSE(nodes.RemoveNode("Nowhere.Mode"));
    EXPECT_TRUE(nodes.GetData("Gamer").GetBool()) << "a name sharing a prefix is another node";

    nodes.Clear();
    EXPECT_EQ(nodes.Root().ChildCount(), 0u);
}

TEST(DataNodeManager, BadPathsAreLoggedAndChangeNothing) {
    const char* const badPaths[] = {
        "",           // no name at all
        ".",          // two empty names
        ".Player",    // empty first name
        "Player.",    // empty last name
        "Player..X",  // empty middle name
    };
    for (const char* path : badPaths) {
        SCOPED_TRACE(path);
        framework::DataNodeManager nodes;
        // Seeds a valid node that a lenient parser would hit: if empty names were skipped,
        // ".Player" would overwrite 1 with 2.
        nodes.SetData("Player", Variable::Int32(1));
        // Capture starts after the valid write, so the count below covers just the five calls with
        // the bad path.
        tervane::test::LogCapture log;

        nodes.SetData(path, Variable::Int32(2));
        EXPECT_TRUE(nodes.GetData(path).Empty());
        EXPECT_EQ(nodes.GetNode(path), nullptr);
        EXPECT_EQ(nodes.GetOrAddNode(path), nullptr);
        EXPECT_FALSE(nodes.RemoveNode(path));

        EXPECT_EQ(log.Count(), 5u) << "every call reports the bad path";
        EXPECT_TRUE(log.Contains("bad path"));
        // Still one child: no bad path left a partly built branch under the root.
        EXPECT_EQ(nodes.Root().ChildCount(), 1u);
        EXPECT_EQ(nodes.GetData("Player").GetInt(), 1);
    }
}

}  // namespace
