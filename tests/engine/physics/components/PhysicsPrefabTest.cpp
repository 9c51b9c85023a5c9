/*
 * Feeds small JSON prefabs through parsing and instantiation and checks the components that come
 * out, or the messages that explain a refusal. The physics types go into the registry first, bound
 * to one physics system, because parsing looks the component entries up there. Parse errors and
 * build errors end up in the same list, so a test reads both alike. The last test destroys the
 * system between the two stages to show that a parsed document does not keep it alive.
 */
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/PhysicsComponentTypes.h"
#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tervane::test {
namespace {

// Wraps one or more comma-separated component objects in a complete prefab. The text is pasted in
// as it is, so an entry's position in the argument is its index in error paths: the second one is
// root/components/1.
std::string Prefab(const std::string& components) {
    std::string text(
        R"({"format": "tervane-prefab", "version": 1, "root": {"name": "Rider", "components": [)");
    text.append(components);
    text.append(R"(], "children": [{"name": "Weapon"}]}})");
    return text;
}

class PhysicsPrefab : public PhysicsScene {
protected:
    // The base class is built first, so the system already exists and is installed when the types
    // are bound to it. The registry, a member of this class, is also destroyed before that system.
    PhysicsPrefab() { engine::RegisterPhysicsComponentTypes(registry, physics); }

    // The instance's root, or null with the errors collected.
    engine::GameObject* Instantiate(const std::string& components, std::vector<std::string>& errors) {
        const engine::PrefabParseResult parsed =
            engine::PrefabDocument::Parse(Prefab(components), "Rider.prefab.json", registry);
        // The document is used only after a successful parse; a failed one hands its errors to the
        // caller instead.
        if (!parsed.Ok()) {
            errors = parsed.errors;
            return nullptr;
        }
        return parsed.document->Instantiate(World(), nullptr, nullptr, &errors);
    }

    engine::ComponentRegistry registry;
};

TEST_F(PhysicsPrefab, ReadsEverySetting) {
    std::vector<std::string> errors;
    engine::GameObject* rider = Instantiate(R"(
        {"type": "Rigidbody", "mass": 80, "isKinematic": true, "useGravity": false, "drag": 0.5,
         "angularDrag": 2, "constraints": ["FreezeRotationX", "FreezeRotationZ", "FreezePositionY"]},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 3], "enabled": false},
        {"type": "SphereCollider", "radius": 0.25},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2})",
                                            errors);
    ASSERT_NE(rider, nullptr) << errors.front();

    const engine::Rigidbody* body = rider->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The JSON names no system: the component gets the one its type was registered with.
    EXPECT_EQ(body->GetSystem(), &physics);
    EXPECT_EQ(body->GetMass(), 80.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->GetUseGravity());
    EXPECT_EQ(body->GetDrag(), 0.5f);
    EXPECT_EQ(body->GetAngularDrag(), 2.0f);
    // The single list of names is split over two vectors: X and Z go to rotation, Y to position.
    EXPECT_EQ(body->GetConstraints().FreezeRotation, glm::bvec3(true, false, true));
    EXPECT_EQ(body->GetConstraints().FreezePosition, glm::bvec3(false, true, false));

    const engine::BoxCollider* box = rider->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->GetCenter(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(box->GetSize(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(box->IsEnabled());

    EXPECT_EQ(rider->GetComponent<engine::SphereCollider>()->GetRadius(), 0.25f);
    const engine::CapsuleCollider* capsule = rider->GetComponent<engine::CapsuleCollider>();
    // 0.3 and 1.8 have no exact binary form, so equality needs the reader to round to the same
    // float as the literal.
    EXPECT_EQ(capsule->GetRadius(), 0.3f);
    EXPECT_EQ(capsule->GetHeight(), 1.8f);
    EXPECT_EQ(capsule->GetDirection(), 2);

    // The attachment is read after a step, on the sphere, since the box was loaded disabled.
    RunSteps(1);
    EXPECT_EQ(rider->GetComponent<engine::SphereCollider>()->GetAttachedRigidbody(), body);
}

TEST_F(PhysicsPrefab, BadSettingsAreReportedByPathAndBuildNothing) {
    // Columns: the component entry; a piece of the message naming where the fault is.
    struct Case {
        const char* components;
        const char* expected;
    };
    // Indices in the paths count from zero, so the bad second constraint is constraints/1. Rows
    // whose text ends at the colon pin down only the place of the fault, leaving the wording free.
    const Case cases[] = {
        // A body needs a positive mass.
        {R"({"type": "Rigidbody", "mass": 0})", "root/components/0/mass: expected a number above 0"},
        {R"({"type": "Rigidbody", "mass": "heavy"})", "root/components/0/mass:"},
        {R"({"type": "Rigidbody", "drag": -1})", "root/components/0/drag: expected a number of at least 0"},
        // A misspelt field is caught rather than ignored.
        {R"({"type": "Rigidbody", "isKinematik": true})", "root/components/0/isKinematik: unknown field"},
        // Each bad constraint is named by its place in the list.
        {R"({"type": "Rigidbody", "constraints": ["FreezeRotationX", "FreezeRotationW"]})",
         "root/components/0/constraints/1: expected a constraint name"},
        {R"({"type": "Rigidbody", "constraints": "FreezeAll"})",
         "root/components/0/constraints: expected a list"},
        // Collider sizes are checked in whichever entry they are.
        {R"({"type": "SphereCollider"}, {"type": "BoxCollider", "size": [1, -1, 1]})",
         "root/components/1/size: expected sizes of at least 0"},
        {R"({"type": "SphereCollider", "radius": [1]})", "root/components/0/radius:"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "root/components/0/direction:"},
        {R"({"type": "CapsuleCollider", "height": -2})",
         "root/components/0/height: expected a number of at least 0"},
        {R"({"type": "BoxCollider", "isTrigger": 1})", "root/components/0/isTrigger:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // A fresh list for each row, so the first message cannot come from an earlier one.
        std::vector<std::string> errors;
        EXPECT_EQ(Instantiate(c.components, errors), nullptr);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("Rider.prefab.json: "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
    // One check after the loop covers every row, because the fixture spawns nothing itself and a
    // leftover root from any row would still be here.
    EXPECT_TRUE(World().GetPersistentScene()->GetRootGameObjects().empty())
        << "failed instances leave nothing";
}

// Uses no fixture, because there the system is a member that lasts until the test ends.
TEST(PhysicsPrefabLifetime, TypesRegisteredWithAGoneSystemFailToBuild) {
    engine::World world;
    engine::ComponentRegistry registry;
    auto physics = std::make_unique<engine::PhysicsSystem>();
    engine::RegisterPhysicsComponentTypes(registry, *physics);
    const engine::PrefabParseResult parsed =
        engine::PrefabDocument::Parse(Prefab(R"({"type": "SphereCollider"})"), "Rider.prefab.json", registry);
    ASSERT_TRUE(parsed.Ok());
    // The order matters: parsing succeeds while the system exists, and only building from the kept
    // document meets its absence.
    physics.reset();

    std::vector<std::string> errors;
    EXPECT_EQ(parsed.document->Instantiate(world, nullptr, nullptr, &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The path stops at the component entry, with no field after it, because the whole component
    // cannot be built.
    EXPECT_NE(errors.front().find("root/components/0: the physics system"), std::string::npos)
        << errors.front();
}

}  // namespace
}  // namespace tervane::test
