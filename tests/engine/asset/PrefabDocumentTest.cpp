/*
 * Takes prefab JSON through both of its stages: parsing the text against a registry of component
 * types, then instantiating the resulting document in a world. Faults in the node structure and
 * unknown component types are expected from parsing, while faults in component settings and
 * references appear only on instantiation, when the registered factories run. The fixture supplies
 * the factories, and its Marker components write to a log the fixture owns, which is how tests see
 * whether and in what order Awake ran. The last test drives the registry directly, without a
 * document.
 */
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Points at another object of the same prefab; notes in Awake what it could already see.
class Marker : public Behaviour {
public:
    // Assigned through the callback given to ReadReference; stays empty when the settings have no
    // "owner", which Awake then logs as "none".
    Handle<Transform> m_Owner;
    int m_Id = 0;
    // Borrowed from the fixture. Awake dereferences it unchecked, so a Marker has to come from the
    // registered factory, which sets it.
    std::vector<std::string>* m_Log = nullptr;

protected:
    // Builds one line such as "Lookout.Awake owner=Platform tree=complete". The tree counts as
    // complete when the root can find "Platform/Lookout", a node of the Watchtower fixture file;
    // in a prefab without that node the note would read "tree=partial" however far building had
    // got.
    void Awake() override {
        const Transform* root = GetTransform()->GetRoot();
        std::string note = GetGameObject()->GetName();
        note.append(".Awake owner=")
            .append(m_Owner ? m_Owner->GetGameObject()->GetName() : std::string("none"));
        note.append(root->Find("Platform/Lookout") ? " tree=complete" : " tree=partial");
        m_Log->push_back(note);
    }
};

// Has no Awake override, so it leaves nothing in the log; tests look at its radius instead.
class Sensor : public Component {
public:
    // Same value as the fallback in the factory, so an absent "radius" leaves 1.0 either way.
    float m_Radius = 1.0f;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error of its own, so the caller notices it only through the parse result.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Supplies a valid header so that a case varies only its root node. The argument is spliced in as
// raw JSON and must be one complete value; the last append closes the outer object.
std::string WithRoot(const std::string& root) {
    std::string text(R"({"format": "tervane-prefab", "version": 1, "root": )");
    text.append(root);
    text.append("}");
    return text;
}

// Matches a substring, so a case can leave out text it does not control, such as the exception
// message after "component 'Throwing' failed: ". An empty list never matches.
bool HasError(const std::vector<std::string>& errors, const std::string& expected) {
    for (const std::string& error : errors) {
        if (error.find(expected) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Starts each error on its own line, so the result can be streamed straight after "got:"; no
// errors give an empty string.
std::string Listing(const std::vector<std::string>& errors) {
    std::string listing;
    for (const std::string& error : errors) {
        listing.append("\n  ").append(error);
    }
    return listing;
}

// GoogleTest constructs a new fixture for each TEST_F, so registry, world and log start fresh per
// test. Cases looped over inside one test share them.
class PrefabDocumentTest : public ::testing::Test {
protected:
    PrefabDocumentTest() {
        m_Registry.Register<Marker>(
            "Marker", [this](Marker& marker, const json& settings, PrefabReadContext& context) {
                // The accepted keys are also the text of the "(known: ...)" part of an error, so
                // changing a list like this one changes the messages the tests expect.
                JsonFields::CheckKnownFields(settings, {"owner", "id"}, context);
                marker.m_Log = &m_Log;
                marker.m_Id = JsonFields::ReadInt(settings, "id", 0, context);
                // The target arrives through a callback instead of a return value, so the captured
                // marker must still exist whenever that callback runs.
                JsonFields::ReadReference(settings, "owner", context,
                                          [&marker](Transform& target) { marker.m_Owner = &target; });
                return true;
            });
        m_Registry.Register<Sensor>(
            "Sensor", [](Sensor& sensor, const json& settings, PrefabReadContext& context) {
                JsonFields::CheckKnownFields(settings, {"radius"}, context);
                sensor.m_Radius = JsonFields::ReadFloat(settings, "radius", 1.0f, context);
                // Reports success even if a reader above recorded an error. With "radius": "big"
                // the sensor gets the fallback 1.0, and it is the error in the context that makes
                // Instantiate return null.
                return true;
            });
        // Adds nothing to the context, so the message "component 'Failing' could not be set up"
        // has to come from the code that called the factory.
        m_Registry.Register("Failing", [](GameObject&, const json&, PrefabReadContext&) { return false; });
        // On a const json object, at() throws when the key is absent. The case that uses this type
        // leaves "needed" out, so the exception escapes the factory and Instantiate has to turn it
        // into an error.
        m_Registry.Register("Throwing", [](GameObject&, const json& settings, PrefabReadContext&) {
            return settings.at("needed").get<bool>();
        });
    }

    // The asset name given here is the prefix of the messages expected throughout this fixture's
    // tests.
    PrefabParseResult Parse(const std::string& text) {
        return PrefabDocument::Parse(text, "T.prefab.json", m_Registry);
    }

    // Filled in the constructor, before any test parses, because an unregistered type is already
    // an error at parse time.
    ComponentRegistry m_Registry;
    World m_World;
    // Holds the notes in the order the Awake calls ran; the Marker factory hands its address to
    // each marker.
    std::vector<std::string> m_Log;
};

// Indices in a field path count from zero: root/children/0/components/1/type is the type of the
// second component of the first child. Settings inside a component entry are not judged at this
// stage; AFailedInstantiationLeavesNothingBehind relies on such documents parsing.
TEST_F(PrefabDocumentTest, ParseErrorsNameTheAssetAndTheFieldPath) {
    struct Case {
        std::string document;
        std::string expected;  // one of the errors contains this
    };
    const Case cases[] = {
        // an unregistered type, inside a child, after a good component
        {WithRoot(
             R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sensor"}, {"type": "Wobble"}]}]})"),
         "T.prefab.json: root/children/0/components/1/type: unknown component type 'Wobble' "
         "(registered: Failing, Marker, Sensor, Throwing)"},
        // the Transform is the node itself, never a component entry
        {WithRoot(R"({"name": "A", "components": [{"type": "Transform"}]})"),
         "T.prefab.json: root/components/0/type: unknown component type 'Transform': a node's position, "
         "rotation and scale describe its Transform"},
        // a component entry without its type
        {WithRoot(R"({"name": "A", "components": [{"radius": 2}]})"),
         "T.prefab.json: root/components/0/type: required field is missing"},
        // a misspelt node field is not ignored
        {WithRoot(R"({"name": "A", "children": [{"name": "B", "colour": "red"}]})"),
         "T.prefab.json: root/children/0/colour: unknown field (known: name, active, layer, "
         "position, rotation, scale, components, children)"},
        // a vector one number short
        {WithRoot(R"({"name": "A", "position": [1, 2]})"),
         "T.prefab.json: root/position: expected an array of 3 numbers"},
        // a vector with a string among its numbers, on the second child
        {WithRoot(R"({"name": "A", "children": [{"name": "B"}, {"name": "C", "scale": [1, "2", 1]}]})"),
         "T.prefab.json: root/children/1/scale: expected an array of 3 numbers"},
        // a layer name outside the table
        {WithRoot(R"({"name": "A", "layer": "Lava"})"),
         "T.prefab.json: root/layer: unknown layer name 'Lava'"},
        // layer names are case-sensitive
        {WithRoot(R"({"name": "A", "layer": "water"})"),
         "T.prefab.json: root/layer: unknown layer name 'water'"},
        // one past the last layer
        {WithRoot(R"({"name": "A", "layer": 32})"),
         "T.prefab.json: root/layer: expected a whole number in 0..31, got 32"},
        // a quaternion that is no rotation at all
        {WithRoot(R"({"name": "A", "rotation": [0, 0, 0, 0]})"),
         "T.prefab.json: root/rotation: a rotation quaternion cannot be zero"},
        // the Euler form with a wrong key
        {WithRoot(R"({"name": "A", "rotation": {"degrees": [0, 90, 0]}})"),
         "T.prefab.json: root/rotation/degrees: unknown field (known: euler)"},
        // a node without a name
        {WithRoot(R"({"name": "A", "children": [{"position": [0, 1, 0]}]})"),
         "T.prefab.json: root/children/0/name: required field is missing"},
        // a name that would break every path through it
        {WithRoot(R"({"name": "A/B"})"),
         "T.prefab.json: root/name: a name cannot contain '/', which separates the names of a path"},
        // JSON would silently keep only the last of two equal keys
        {WithRoot(R"({"name": "A", "children": [{"name": "B", "name": "C"}]})"),
         "T.prefab.json: root/children/0/name: duplicate field (only one of each is allowed)"},
        // components given as one object instead of a list
        {WithRoot(R"({"name": "A", "components": {"type": "Sensor"}})"),
         "T.prefab.json: root/components: expected an array of components"},
        // a child that is not a node
        {WithRoot(R"({"name": "A", "children": [3]})"),
         "T.prefab.json: root/children/0: expected an object (a node with at least a \"name\")"},
        // some other tool's format
        {R"({"format": "other-prefab", "version": 1, "root": {"name": "A"}})",
         "T.prefab.json: format: expected \"tervane-prefab\", got \"other-prefab\""},
        // no format at all
        {R"({"version": 1, "root": {"name": "A"}})", "T.prefab.json: format: expected \"tervane-prefab\""},
        // a newer version of our own format
        {R"({"format": "tervane-prefab", "version": 2, "root": {"name": "A"}})",
         "T.prefab.json: version: version 2 is not supported (this build reads version 1)"},
        // a misspelt top-level key: reported, and the root counts as missing
        {R"({"format": "tervane-prefab", "version": 1, "roots": {"name": "A"}})",
         "T.prefab.json: roots: unknown field (known: format, version, root)"},
        {R"({"format": "tervane-prefab", "version": 1, "roots": {"name": "A"}})",
         "T.prefab.json: root: required field is missing"},
        // a document that is a list
        {R"([{"name": "A"}])", "T.prefab.json: expected a JSON object"},
        // a missing comma: the syntax error names the line and column where reading stopped
        {"{\n  \"format\": \"tervane-prefab\",\n  \"version\": 1\n  \"root\": {\"name\": \"A\"}\n}",
         "T.prefab.json: parse error at line 4, column 8: syntax error"},
    };
    // Each case looks for one message and ignores others from the same document, which is why the
    // "roots" document appears twice: it yields both an unknown field and a missing root.
    for (const Case& c : cases) {
        const PrefabParseResult result = Parse(c.document);
        EXPECT_FALSE(result.Ok()) << c.document;
        EXPECT_TRUE(HasError(result.errors, c.expected))
            << "document: " << c.document << "\nexpected: " << c.expected
            << "\ngot:" << Listing(result.errors);
    }
}

// Three unrelated faults: the layer name on A, the short position on B and the unknown "size" on
// C. A count of exactly 3 shows that reading goes on after an error and that none of them sets off
// a follow-up error.
TEST_F(PrefabDocumentTest, EveryErrorOfADocumentIsReportedAtOnce) {
    const PrefabParseResult result = Parse(WithRoot(
        R"({"name": "A", "layer": "Lava", "children": [{"name": "B", "position": [0]}, {"name": "C", "size": 2}]})"));
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.errors.size(), 3u) << Listing(result.errors);
}

// The expected names, numbers and order mirror Watchtower.prefab.json, so the file and this test
// have to change together.
TEST_F(PrefabDocumentTest, InstantiatesNamesLayersFlagsPosesAndChildrenInOrder) {
    const PrefabParseResult result =
        PrefabDocument::Parse(ReadFile(TERVANE_TEST_FIXTURES "/prefab/Watchtower.prefab.json"),
                              "Watchtower.prefab.json", m_Registry);
    // Must stop the test on failure, because the document is dereferenced on the next line.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    GameObject* root = result.document->Instantiate(m_World);
    ASSERT_NE(root, nullptr);

    Transform* tower = root->GetTransform();
    EXPECT_EQ(root->GetName(), "Watchtower");
    EXPECT_EQ(root->GetLayer(), 9);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(tower->GetLocalPosition(), glm::vec3(10.0f, 0.0f, -4.0f));
    // Rotations are compared by the angle between them, with a tolerance, because converting from
    // degrees rounds. The positions here are exactly representable as floats and can be compared
    // for equality.
    EXPECT_LT(math::Angle(tower->GetLocalRotation(), math::Euler(0.0f, 90.0f, 0.0f)), 0.01f);

    // Fatal on a mismatch, since the loop below indexes exactly three children.
    ASSERT_EQ(tower->GetChildCount(), 3);
    const char* childNames[] = {"Base", "Platform", "Flag"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tower->GetChild(i)->GetGameObject()->GetName(), childNames[i]);
    }
    EXPECT_EQ(tower->Find("Base")->GetLocalScale(), glm::vec3(2.0f, 1.0f, 2.0f));
    const Transform* platform = tower->Find("Platform");
    // The glm constructor takes w first, so w and y are both 0.7071068: a turn of 2 *
    // acos(0.7071068) = 90 degrees about the y axis.
    EXPECT_LT(math::Angle(platform->GetLocalRotation(), glm::quat(0.7071068f, 0.0f, 0.7071068f, 0.0f)),
              0.01f);
    const GameObject* lookout = tower->Find("Platform/Lookout")->GetGameObject();
    EXPECT_EQ(lookout->GetLayer(), 12);
    EXPECT_EQ(lookout->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
    // The lookup by path has to reach Flag even though the object is inactive.
    const GameObject* flag = tower->Find("Flag")->GetGameObject();
    EXPECT_FALSE(flag->ActiveSelf());
    EXPECT_EQ(flag->GetLayer(), 8);

    // References resolve to the root ("") and to a path below it; components keep their settings.
    EXPECT_EQ(root->GetComponent<Marker>()->m_Owner.Get(), tower);
    EXPECT_EQ(root->GetComponent<Marker>()->m_Id, 7);
    // Lookout's owner is its own parent, so this reference points up the tree, while the path that
    // names it is still resolved from the prefab root.
    EXPECT_EQ(lookout->GetComponent<Marker>()->m_Owner.Get(), platform);
    EXPECT_EQ(lookout->GetComponent<Marker>()->m_Id, 8);
    EXPECT_FLOAT_EQ(lookout->GetComponent<Sensor>()->m_Radius, 12.5f);

    // Awake came only once the whole tree stood and every reference was set.
    const std::vector<std::string> expectedAwakes = {"Watchtower.Awake owner=Watchtower tree=complete",
                                                     "Lookout.Awake owner=Platform tree=complete"};
    // Comparing the whole vector also fixes the order, root before descendant, and rules out a
    // second Awake on either marker.
    EXPECT_EQ(m_Log, expectedAwakes);
}

// Instantiates one document twice, so the first call must leave it usable for the second.
TEST_F(PrefabDocumentTest, InstantiatesUnderAParentOrIntoAScene) {
    const PrefabParseResult result = Parse(WithRoot(R"({"name": "A", "position": [1, 0, 0]})"));
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    GameObject* holder = m_World.CreateGameObject("Holder");
    holder->GetTransform()->SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    Scene* level = m_World.CreateScene("Level");

    GameObject* underHolder = result.document->Instantiate(m_World, holder->GetTransform());
    // A null parent with a scene given makes the new object belong to that scene.
    GameObject* inLevel = result.document->Instantiate(m_World, nullptr, level);

    ASSERT_NE(underHolder, nullptr);
    ASSERT_NE(inLevel, nullptr);
    EXPECT_EQ(underHolder->GetTransform()->GetParent(), holder->GetTransform());
    // The prefab's position is local to its parent: the holder at (0, 5, 0) plus (1, 0, 0) gives
    // (1, 5, 0) in the world.
    EXPECT_EQ(underHolder->GetTransform()->GetPosition(), glm::vec3(1.0f, 5.0f, 0.0f));
    EXPECT_EQ(inLevel->GetScene(), level);
}

// Instantiation is all or nothing: on an error it returns null, fills the error list, leaves no
// object in the scene and runs no Awake, even for components that were set up before the fault was
// met.
TEST_F(PrefabDocumentTest, AFailedInstantiationLeavesNothingBehind) {
    struct Case {
        std::string root;
        std::string expected;  // one of the errors contains this
    };
    // In the first case the root carries a valid Marker and only the child's reference is bad.
    // That valid Marker would write to the log if its Awake ran, which gives the empty-log check
    // below its force.
    const Case cases[] = {
        // a reference to an object the prefab does not have
        {R"({"name": "A", "components": [{"type": "Marker"}], "children": [{"name": "B", "components": [{"type": "Marker", "owner": {"ref": "Nowhere"}}]}]})",
         "T.prefab.json: root/children/0/components/0/owner: no object at 'Nowhere' below the prefab root "
         "'A'"},
        // a reference written as a bare path
        {R"({"name": "A", "components": [{"type": "Marker", "owner": "A"}]})",
         "T.prefab.json: root/components/0/owner: expected an object reference {\"ref\": "
         "\"path/below/root\"}"},
        // a component setting of the wrong kind
        {R"({"name": "A", "components": [{"type": "Sensor", "radius": "big"}]})",
         "T.prefab.json: root/components/0/radius: expected a number"},
        // a misspelt component setting
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sensor", "radiu": 2}]}]})",
         "T.prefab.json: root/children/0/components/0/radiu: unknown field (known: radius)"},
        // a factory that gives up without saying why
        {R"({"name": "A", "components": [{"type": "Failing"}]})",
         "T.prefab.json: root/components/0: component 'Failing' could not be set up"},
        // a factory that throws on a missing setting
        {R"({"name": "A", "components": [{"type": "Throwing"}]})",
         "T.prefab.json: root/components/0: component 'Throwing' failed: "},
    };
    for (const Case& c : cases) {
        const PrefabParseResult result = Parse(WithRoot(c.root));
        // The document has to parse first; otherwise the case would fail at the wrong stage and
        // there would be no document to instantiate.
        ASSERT_TRUE(result.Ok()) << c.root << Listing(result.errors);
        std::vector<std::string> errors;
        // Cleared per case, whereas the world is kept, so an object left over from an earlier case
        // would also show up in the root count below.
        m_Log.clear();

        // With neither a parent nor a scene given, the active scene is where leftovers are looked
        // for below.
        EXPECT_EQ(result.document->Instantiate(m_World, nullptr, nullptr, &errors), nullptr) << c.root;

        EXPECT_TRUE(HasError(errors, c.expected))
            << "root: " << c.root << "\nexpected: " << c.expected << "\ngot:" << Listing(errors);
        EXPECT_EQ(m_World.GetActiveScene()->GetRootCount(), 0) << c.root;
        EXPECT_TRUE(m_Log.empty()) << "no Awake may run for a tree that is thrown away: " << c.root;
    }
}

// Register answers a refusal with false, and the first registration of a name stays in force.
TEST(ComponentRegistryTest, RefusesTransformEmptyFactoriesAndSecondRegistrations) {
    ComponentRegistry registry;
    // Only the first factory increments this, so it tells which of the two "Sensor" factories the
    // registry kept.
    int firstCalls = 0;
    EXPECT_TRUE(registry.Register("Sensor", [&firstCalls](GameObject&, const json&, PrefabReadContext&) {
        ++firstCalls;
        return true;
    }));
    EXPECT_FALSE(
        registry.Register("Sensor", [](GameObject&, const json&, PrefabReadContext&) { return false; }));
    // The name is reserved because a node's own position, rotation and scale describe its
    // Transform; parsing refuses it as a component type too.
    EXPECT_FALSE(
        registry.Register("Transform", [](GameObject&, const json&, PrefabReadContext&) { return true; }));
    // A default-constructed factory has nothing to call, so it is turned away here and not when a
    // prefab first uses the type.
    EXPECT_FALSE(registry.Register("Empty", ComponentFactory()));

    // The refused calls must leave no name behind, neither "Transform" nor "Empty".
    EXPECT_EQ(registry.GetTypeNames(), std::vector<std::string>{"Sensor"});
    World world;
    PrefabReadContext context("T.prefab.json");
    // Calls the stored factory directly. The replaced one would return false and leave the counter
    // at 0.
    EXPECT_TRUE((*registry.Find("Sensor"))(*world.CreateGameObject("A"), json::object(), context));
    EXPECT_EQ(firstCalls, 1);
}

}  // namespace
}  // namespace engine
