/*
 * Checks that navigation components written in prefab JSON are parsed, validated and built into
 * working surfaces and agents. The fixture binds the component types to the arena's navigation
 * system; each test then wraps a root object in the prefab envelope, parses it against a registry
 * and instantiates the document into the scene. Bad settings have to come back as errors carrying
 * the asset name and the path inside the prefab, with no object created. Registration must come
 * before parsing, because the parser is handed the registry.
 */
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/navigation/components/NavMeshAgent.h"
#include "engine/navigation/components/NavMeshSurfaceBox.h"
#include "engine/navigation/components/NavigationComponentTypes.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "tests/engine/navigation/components/NavArenaScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::NavArea;
using engine::NavMeshAgent;
using engine::NavMeshSurfaceBox;

// The root is pasted in verbatim, so it must be a complete JSON object by itself; the last append
// closes the brace opened in the literal.
std::string Document(const std::string& root) {
    std::string text(R"({"format": "tervane-prefab", "version": 1, "root": )");
    text.append(root);
    text.append("}");
    return text;
}

// Each error starts with a line break, so the listing can follow a message directly; an empty list
// gives an empty string.
std::string Listing(const std::vector<std::string>& errors) {
    std::string listing;
    for (const std::string& error : errors) {
        listing.append("\n  ").append(error);
    }
    return listing;
}

class NavigationComponentTypesTest : public navcomptest::NavArenaScene {
protected:
    NavigationComponentTypesTest() { engine::RegisterNavigationComponentTypes(m_Registry, m_System); }

    // Parses and instantiates into the arena scene; null (with the errors) when either step fails.
    engine::GameObject* Instantiate(const std::string& root, const std::string& asset,
                                    std::vector<std::string>& errors) {
        const engine::PrefabParseResult parsed =
            engine::PrefabDocument::Parse(Document(root), asset, m_Registry);
        // Parse errors replace whatever the caller's vector held, and nothing has reached the
        // scene yet. Errors from the second step are written by the document through the pointer
        // instead.
        if (!parsed.Ok()) {
            errors = parsed.errors;
            return nullptr;
        }
        return parsed.document->Instantiate(World(), nullptr, m_Scene, &errors);
    }

    engine::ComponentRegistry m_Registry;
};

TEST_F(NavigationComponentTypesTest, PrefabsBuildSurfacesAndAgentsFromTheirSettings) {
    // Ground is 0.2 high and centred at y = -0.1, so its top lies at y = 0. Rock is 2 high with
    // its centre raised by 1, so it stands on that floor and reaches y = 2.
    const std::string level = R"({"name": "Level", "children": [
        {"name": "Ground", "position": [0, -0.1, 0],
         "components": [{"type": "NavMeshSurfaceBox", "size": [40, 0.2, 40]}]},
        {"name": "Rock", "components": [{"type": "NavMeshSurfaceBox", "size": [4, 2, 4], "center": [0, 1, 0],
                                         "area": "Obstacle"}]},
        {"name": "Rider", "position": [-10, 0, -10],
         "components": [{"type": "NavMeshAgent", "radius": 0.8, "height": 2.5, "speed": 10, "acceleration": 20,
                         "angularSpeed": 240, "stoppingDistance": 1.5, "autoBraking": false}]},
        {"name": "Spare", "components": [{"type": "NavMeshAgent", "enabled": false}]}
    ]})";
    std::vector<std::string> errors;
    engine::GameObject* root = Instantiate(level, "Level.prefab.json", errors);
    ASSERT_NE(root, nullptr) << Listing(errors);

    const NavMeshSurfaceBox* rock =
        root->GetTransform()->Find("Rock")->GetGameObject()->GetComponent<NavMeshSurfaceBox>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetSize(), glm::vec3(4.0f, 2.0f, 4.0f));
    EXPECT_EQ(rock->GetCenter(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rock->GetArea(), NavArea::Obstacle);

    const NavMeshAgent* rider =
        root->GetTransform()->Find("Rider")->GetGameObject()->GetComponent<NavMeshAgent>();
    ASSERT_NE(rider, nullptr);
    const engine::NavAgentSettings& motion = rider->GetMotion();
    // Exact comparison on purpose: the values have to arrive as written, with no clamping or unit
    // conversion on the way.
    EXPECT_EQ(motion.Radius, 0.8f);
    EXPECT_EQ(motion.Height, 2.5f);
    EXPECT_EQ(motion.Speed, 10.0f);
    EXPECT_EQ(motion.Acceleration, 20.0f);
    EXPECT_EQ(motion.AngularSpeed, 240.0f);
    EXPECT_EQ(motion.StoppingDistance, 1.5f);
    EXPECT_FALSE(motion.AutoBraking);

    const NavMeshAgent* spare =
        root->GetTransform()->Find("Spare")->GetGameObject()->GetComponent<NavMeshAgent>();
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->IsEnabled());

    // The agents exist before the mesh does, so this also covers agents from a prefab being picked
    // up by a later bake.
    const engine::NavigationBakeResult baked = m_System.BuildFromScene(*m_Scene);
    ASSERT_TRUE(baked) << baked.Error;
    // Ground names no area, so this count also shows that an omitted area means Walkable.
    EXPECT_EQ(baked.WalkableBoxCount, 1);
    EXPECT_EQ(baked.ObstacleBoxCount, 1);
    // Rider at (-10, 0, -10) is on the ground, which reaches 20 from its centre each way. Spare is
    // disabled and stays out, which leaves a crowd of one.
    EXPECT_TRUE(rider->IsOnNavMesh());
    EXPECT_FALSE(spare->IsOnNavMesh());
    EXPECT_EQ(CrowdSize(), 1);
}

TEST_F(NavigationComponentTypesTest, BadSettingsAreRefusedNamingTheirPath) {
    struct Case {
        const char* component;  // the one component entry of the prefab's first child
        const char* expected;   // one of the errors contains this, after the asset and the child's path
    };
    const Case cases[] = {
        // a negative speed would walk backwards
        {R"({"type": "NavMeshAgent", "speed": -1})", "components/0/speed: expected a number of 0 or more"},
        // a point-sized agent is not something the level can hold
        {R"({"type": "NavMeshAgent", "radius": 0})", "components/0/radius: expected a number greater than 0"},
        {R"({"type": "NavMeshAgent", "height": -2})",
         "components/0/height: expected a number greater than 0"},
        {R"({"type": "NavMeshAgent", "angularSpeed": "fast"})", "components/0/angularSpeed:"},
        {R"({"type": "NavMeshAgent", "autoBraking": 1})", "components/0/autoBraking: expected true or false"},
        // a misspelt setting would otherwise be silently ignored
        {R"({"type": "NavMeshAgent", "stopingDistance": 1})", "components/0/stopingDistance: unknown field"},
        {R"({"type": "NavMeshSurfaceBox", "area": "Water"})",
         R"(components/0/area: expected "Walkable" or "Obstacle", got "Water")"},
        // a flat box bakes into nothing
        {R"({"type": "NavMeshSurfaceBox", "size": [4, 0, 4]})",
         "components/0/size: every axis must be greater than 0"},
        {R"({"type": "NavMeshSurfaceBox", "center": [0, 1]})", "components/0/center:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The component list is left open for the case's entry; the closing text then ends the
        // list, Soldier, the children and Camp, in that order.
        std::string root(R"({"name": "Camp", "children": [{"name": "Soldier", "components": [)");
        root.append(c.component).append("]}]}");
        std::vector<std::string> errors;
        EXPECT_EQ(Instantiate(root, "Camp.prefab.json", errors), nullptr);
        // For the first case this makes "Camp.prefab.json: root/children/0/components/0/speed:
        // expected a number of 0 or more".
        const std::string expected = std::string("Camp.prefab.json: root/children/0/").append(c.expected);
        bool found = false;
        for (const std::string& error : errors) {
            // A substring match over the whole list tolerates further text in the message and
            // other errors beside it.
            found = found || error.find(expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected: " << expected << "\ngot:" << Listing(errors);
        // The cases share one system, so an agent left behind by a refused prefab would show up
        // here.
        EXPECT_EQ(m_System.GetAgentCount(), 0);
    }
}

TEST_F(NavigationComponentTypesTest, AgentsCannotBeBuiltForASystemThatIsGone) {
    // The fixture's registry is bound to m_System, which lives as long as the test, so this one is
    // bound to a system that can be destroyed midway.
    engine::ComponentRegistry registry;
    auto system = std::make_unique<engine::NavigationSystem>();
    engine::RegisterNavigationComponentTypes(registry, *system);
    const engine::PrefabParseResult parsed = engine::PrefabDocument::Parse(
        Document(R"({"name": "Rider", "components": [{"type": "NavMeshAgent"}]})"), "Rider.prefab.json",
        registry);
    // Parsing has to succeed while the system is alive, so that the failure below can only come
    // from instantiating.
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();

    system.reset();
    std::vector<std::string> errors;
    EXPECT_EQ(parsed.document->Instantiate(World(), nullptr, m_Scene, &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << Listing(errors);
    // The component sits on the root itself, so the path has no children part.
    EXPECT_NE(errors[0].find("Rider.prefab.json: root/components/0: "), std::string::npos) << errors[0];
}

}  // namespace
