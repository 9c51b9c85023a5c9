// Every entity the table names can be built, carries the points the game code looks up by name,
// and the visual models carry nothing but drawing.

#include "engine/asset/PrefabNode.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "engine/scene/World.h"
#include "entity/DREntity.h"
#include "tests/game/render/ArtTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Names that code, animation clips or attachments find under each entity.
const std::map<std::string, std::vector<std::string>>& RequiredNames() {
    // Both horse models share this list, so either can stand under a body; "renwu" is the point
    // the rider model hangs from.
    static const std::vector<std::string> horse = {"renwu", "Body",  "Saddle", "Neck",  "Head",
                                                   "Tail",  "LegFL", "LegFR",  "LegBL", "LegBR"};
    static const std::vector<std::string> rider = {"Hips", "Torso", "Chest", "Head",
                                                   "ArmL", "ArmR",  "LegL",  "LegR"};
    // The keys are also the full list of assets the entity table may name. A new asset in the
    // table needs an entry here even when no names are looked up under it, hence the empty lists.
    static const std::map<std::string, std::vector<std::string>> names = {
        {"Player",
         {"HorsePoint", "HorseAnimancer", "CharacterAnimancer", "CameraPoint", "Weapon",
          "WeaponCarryCharacterPoint", "ChopDamage", "Body", "Lance"}},
        {"EnemyHorseman", {"HorsePoint", "HorseAnimancer", "CharacterAnimancer", "PredictPos"}},
        {"EnemyInfantry", {"ModelPoint", "CharacterAnimancer"}},
        {"Horse_Player", horse},
        {"Horse_Enemy", horse},
        {"Rider_Knight", rider},
        {"Rider_Raider", rider},
        {"Rider_Footman", rider},
        {"Rider_Ranger", rider},
        {"Rider_Golden", rider},
        {"EnemyCamp", {"QueuePoints", "Q0", "Q1", "Q2", "Q3", "Banner"}},
        {"CameraPoint", {}},
        {"ThemeDecorations", {}},
        {"Effect_Hit", {}},
        {"BulletinBoard_Name", {}},
    };
    return names;
}

// The models are shown as entities of their own; colliders and logic belong to the bodies.
bool IsModel(const std::string& asset) {
    // Searching backwards from index 0 can match only at the very start, which makes this a prefix
    // test: "Horse_Enemy" passes, "EnemyHorseman" does not.
    return asset.rfind("Horse_", 0) == 0 || asset.rfind("Rider_", 0) == 0 || asset == "ThemeDecorations" ||
           asset == "CameraPoint";
}

// Depth first: a node's own components are visited before those of its children, down to the
// leaves.
void ForEachComponent(const engine::PrefabNode& node,
                      const std::function<void(const engine::PrefabNode::ComponentEntry&)>& visit) {
    for (const auto& entry : node.components) {
        visit(entry);
    }
    for (const auto& child : node.children) {
        ForEachComponent(child, visit);
    }
}

TEST(EntityPrefabs, EveryRowOfTheEntityTableBuildsWithItsNamedPoints) {
    std::string error;
    const auto rows = tervane::test::EntityRows(error);
    ASSERT_FALSE(rows.empty()) << error;
    // Held for the whole loop because it keeps the headless game alive, and some component types
    // read that game's services while they build.
    const auto registry = tervane::test::MakeGameRegistry();
    // A set, since several rows may name the same asset and it should count once in the final
    // comparison.
    std::set<std::string> seen;
    for (const auto& row : rows) {
        // The cast holds because EntityRows creates every row as a DREntity.
        const std::string& asset = static_cast<const tervane::DREntity&>(*row).AssetName();
        SCOPED_TRACE(std::to_string(row->Id()) + " " + asset);
        seen.insert(asset);
        const auto parsed = tervane::test::ParseEntityPrefab(asset, *registry);
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();

        // Each row builds into a world of its own, so nothing made for one row is left for the
        // next.
        engine::World world;
        std::vector<std::string> errors;
        engine::GameObject* root = parsed.document->Instantiate(world, nullptr, nullptr, &errors);
        ASSERT_NE(root, nullptr);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(root->GetName(), asset) << "the root is named after the asset";

        const auto required = RequiredNames().find(asset);
        // Must stop the test here, as the loop below dereferences the iterator.
        ASSERT_NE(required, RequiredNames().end()) << "a row this test does not know";
        for (const std::string& name : required->second) {
            EXPECT_NE(engine::TransformUtility::FindChild(root->GetTransform(), name), nullptr) << name;
        }

        if (IsModel(asset)) {
            // Walks the parsed document rather than the built objects, because its entries carry
            // the type name and field path that the failure message prints.
            ForEachComponent(parsed.document->GetRoot(),
                             [&](const engine::PrefabNode::ComponentEntry& entry) {
                                 EXPECT_TRUE(entry.type == "MeshRenderer" || entry.type == "ParticleSystem" ||
                                             entry.type == "AnimationPlayer")
                                     << entry.type << " at " << entry.fieldPath;
                             });
        }
    }
    // Each asset seen was already found among the keys, so equal sizes mean equal sets. With 15
    // keys, a count of 14 means one entity named here has lost its row.
    EXPECT_EQ(seen.size(), RequiredNames().size()) << "every entity named here has a row";
}

TEST(EntityPrefabs, TheCampsQueuePointsStayFirstAndInOrder) {
    const auto registry = tervane::test::MakeGameRegistry();
    const auto parsed = tervane::test::ParseEntityPrefab("EnemyCamp", *registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    const engine::PrefabNode& root = parsed.document->GetRoot();
    ASSERT_FALSE(root.children.empty());
    // Taken by position, not by name: the lookup by name in the test above would still pass if the
    // children were reordered.
    const engine::PrefabNode& queue = root.children.front();
    EXPECT_EQ(queue.object.name, "QueuePoints");
    const char* const points[] = {"Q0", "Q1", "Q2", "Q3"};
    // Guards the indexing below. More children may follow the four points, but none may come
    // before or between them.
    ASSERT_GE(queue.children.size(), std::size(points));
    for (std::size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(queue.children[i].object.name, points[i]);
    }
}

TEST(EntityPrefabs, TheCameraPointIsInvisibleAndTheCharactersCastShadows) {
    const auto registry = tervane::test::MakeGameRegistry();
    // asset -> whether some part of it casts a blob shadow
    const std::map<std::string, bool> cases = {
        {"CameraPoint", false},   // nothing to see
        {"Horse_Player", true},   // under the horse
        {"Horse_Enemy", true},    // under the leader's horse
        {"Rider_Footman", true},  // the soldier stands on the ground by itself
    };
    // The flag is an exact expectation, so a caster appearing under an asset marked false fails
    // just as a missing one does under an asset marked true.
    for (const auto& [asset, shadows] : cases) {
        const auto parsed = tervane::test::ParseEntityPrefab(asset, *registry);
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
        engine::World world;
        engine::GameObject* root = parsed.document->Instantiate(world);
        ASSERT_NE(root, nullptr) << asset;
        const auto renderers = root->GetComponentsInChildren<engine::MeshRenderer>(true);
        // One casting renderer anywhere in the asset is enough. An asset with no renderers leaves
        // this false, which is the result expected of the camera point.
        bool casts = false;
        for (const engine::MeshRenderer* renderer : renderers) {
            casts = casts || renderer->GetCastShadows();
        }
        EXPECT_EQ(casts, shadows) << asset;
        // The shadow check alone would also pass for a visible mesh that casts none, so the camera
        // point must have no mesh renderer at all.
        if (asset == "CameraPoint") {
            EXPECT_TRUE(renderers.empty()) << "the camera point draws nothing";
        }
    }
}

}  // namespace
