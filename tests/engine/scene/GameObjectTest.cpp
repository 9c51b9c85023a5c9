/*
 * Checks how components are looked up by type on one object, below it, above it and across the
 * world, and that the layer setter refuses values out of range. The hierarchy test works on a tree
 * of six objects with two branches switched off, so the same lookup can be asked with and without
 * inactive objects.
 */
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Marker : engine::Component {
    explicit Marker(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

// Two levels of inheritance, so that a lookup by the base type has a derived component to match as
// well.
struct Driver : engine::Behaviour {};
struct HorseDriver : Driver {};

// Tags show both the order and any repeats in a failure message, which pointers would not.
std::vector<std::string> Tags(const std::vector<Marker*>& markers) {
    std::vector<std::string> tags;
    for (const Marker* marker : markers) {
        tags.push_back(marker->tag);
    }
    return tags;
}

TEST(GameObjectComponents, LookupByTypeKeepsOrderAndMatchesDerivedTypes) {
    engine::World world;
    engine::GameObject* object = world.CreateGameObject("Body");
    auto* general = object->AddComponent<Driver>();
    auto* horse = object->AddComponent<HorseDriver>();

    EXPECT_EQ(object->GetComponent<engine::Transform>(), object->GetTransform())
        << "the Transform comes first";
    // Both behaviours are Drivers: the single lookup returns the one added first, and the list
    // keeps the order of adding.
    EXPECT_EQ(object->GetComponent<Driver>(), general);
    EXPECT_EQ(object->GetComponent<HorseDriver>(), horse);
    EXPECT_EQ(object->GetComponents<Driver>(), (std::vector<Driver*>{general, horse}));
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(horse->GetGameObject(), object);
    EXPECT_EQ(horse->GetTransform(), object->GetTransform());
}

// Body
// ├── Saddle (inactive)
// │   └── Seat            marker "seat"
// ├── Neck                marker "neck", "neck2"
// │   └── Head            marker "head"
// └── Tail (inactive)     marker "tail"
class ComponentsInChildren : public ::testing::Test {
protected:
    // Parents come before their children, since Add needs the parent's transform. The order of
    // creation among siblings is also the order in which the lookups are expected to meet them.
    ComponentsInChildren() {
        body = Add("Body", nullptr);
        saddle = Add("Saddle", body);
        seat = Add("Seat", saddle);
        neck = Add("Neck", body);
        head = Add("Head", neck);
        tail = Add("Tail", body);
        seat->AddComponent<Marker>("seat");
        neck->AddComponent<Marker>("neck");
        neck->AddComponent<Marker>("neck2");
        head->AddComponent<Marker>("head");
        tail->AddComponent<Marker>("tail");
        // Only Saddle's own flag is cleared; Seat becomes inactive through its parent.
        saddle->SetActive(false);
        tail->SetActive(false);
    }

    engine::GameObject* Add(const char* name, engine::GameObject* parent) {
        return world.CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    }

    engine::World world;
    // Owned by the world, so a pointer is good only until its object is destroyed.
    engine::GameObject *body, *saddle, *seat, *neck, *head, *tail;
};

TEST_F(ComponentsInChildren, SkipInactiveUnlessAsked) {
    EXPECT_EQ(body->GetComponentInChildren<Marker>()->tag, "neck") << "the inactive Saddle branch is skipped";
    EXPECT_EQ(body->GetComponentInChildren<Marker>(true)->tag, "seat") << "depth-first, inactive included";
    // An object's own markers come before those of its children, hence both of Neck's before
    // Head's.
    EXPECT_EQ(Tags(body->GetComponentsInChildren<Marker>()),
              (std::vector<std::string>{"neck", "neck2", "head"}));
    EXPECT_EQ(Tags(body->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"seat", "neck", "neck2", "head", "tail"}));
    EXPECT_EQ(seat->GetComponentInChildren<Marker>(), nullptr)
        << "an object below an inactive one is inactive";
    EXPECT_EQ(seat->GetComponentInChildren<Marker>(true)->tag, "seat") << "the object itself counts";

    EXPECT_EQ(head->GetComponentInParent<Marker>()->tag, "head");
    EXPECT_EQ(head->GetComponentInParent<Driver>(), nullptr);
    // Added only now because the lookup just above needs a tree without any Driver.
    body->AddComponent<Driver>();
    EXPECT_EQ(head->GetComponentInParent<Driver>(), body->GetComponent<Driver>());
    EXPECT_EQ(seat->GetComponentInParent<Driver>(), body->GetComponent<Driver>())
        << "inactive objects on the way are passed over, the active ancestor still counts";
    // The only marker on the way up is Seat's own, and Seat is inactive; Saddle and Body carry
    // none.
    EXPECT_EQ(seat->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(seat->GetComponentInParent<Marker>(true)->tag, "seat");

    // The three are neck, neck2 and head; seat and tail are on inactive objects.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true)->tag, "seat");
}

TEST(GameObjectLayer, StaysWithinTheThirtyTwoLayers) {
    engine::World world;
    engine::GameObject* object = world.CreateGameObject("Road");
    object->SetLayer(31);
    EXPECT_EQ(object->GetLayer(), 31);
    // Starting from 31 tells refusing from clamping: a clamped -1 would leave the layer at 0.
    object->SetLayer(32);
    object->SetLayer(-1);
    EXPECT_EQ(object->GetLayer(), 31) << "out-of-range layers are refused";
}

}  // namespace
