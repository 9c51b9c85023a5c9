/*
 * Compares two ways of finding the active canvases, the world's list and a full search, after each
 * of a series of changes to the hierarchy. The steps build on one another, so the final expected
 * names depend on all the earlier moves and removals.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::Canvas;

// Names keep the order, so a comparison fails on a wrong sequence as well as on a wrong set.
std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> names;
    for (const Canvas* canvas : canvases) {
        names.push_back(canvas->GetGameObject()->GetName());
    }
    return names;
}

// The listed canvases must answer exactly what a walk over the world would, through every change of
// the hierarchy the UI manager makes: new scenes, moves between parents, sibling order, activation
// and destruction.
TEST(ListedComponents, AnswerWhatAWalkOverTheWorldWould) {
    engine::World world;
    engine::Scene* level = world.CreateScene("Level");
    // Objects created below without a parent or a scene go into the active scene, so this has to
    // come first.
    world.SetActiveScene(level);
    auto canvasObject = [&world](const std::string& name, engine::Transform* parent = nullptr,
                                 engine::Scene* scene = nullptr) {
        engine::GameObject* object = world.CreateGameObject(name, parent, scene);
        object->AddComponent<Canvas>();
        return object;
    };
    engine::GameObject* ui = canvasObject("UI", nullptr, world.GetPersistentScene());
    engine::GameObject* hud = canvasObject("Hud", ui->GetTransform());
    engine::GameObject* menu = canvasObject("Menu", ui->GetTransform());
    engine::GameObject* worldLabel = canvasObject("Label");
    // Objects without a canvas, every second one inactive, which the search has to pass over and
    // the list must not contain.
    for (int i = 0; i < 50; ++i) {
        world.CreateGameObject("Enemy" + std::to_string(i))->SetActive(i % 2 == 0);
    }
    engine::GameObject* late = canvasObject("Late");
    engine::GameObject* sleeping = world.CreateGameObject("Sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Canvas>();

    auto expectSame = [&world](const char* step) {
        EXPECT_EQ(Names(world.FindListed<Canvas>()), Names(world.FindObjectsOfType<Canvas>())) << step;
    };
    expectSame("as built: the level's first, the persistent scene last, never-awoken left out");
    // Spelled out once, because two equally wrong answers, such as two empty ones, would pass the
    // comparison.
    EXPECT_EQ(Names(world.FindListed<Canvas>()),
              (std::vector<std::string>{"Label", "Late", "UI", "Hud", "Menu"}));

    menu->GetTransform()->SetSiblingIndex(0);
    expectSame("a form brought to the front of its group");
    // This also takes Late out of the level and into the persistent scene, where Hud lives.
    late->GetTransform()->SetParent(hud->GetTransform());
    expectSame("moved under another canvas");
    hud->SetActive(false);
    expectSame("deactivated with a canvas below it");
    sleeping->SetActive(true);
    expectSame("awoken late");
    hud->SetActive(true);
    world.DestroyImmediate(worldLabel);
    expectSame("destroyed");
    world.DestroyComponentImmediate(menu->GetComponent<Canvas>());
    expectSame("the component alone removed");
    world.UnloadScene(level);
    expectSame("its scene unloaded");
    // Label was destroyed, Menu lost its canvas and Sleeping went with the level. Late remains
    // because it had moved under Hud.
    EXPECT_EQ(Names(world.FindListed<Canvas>()), (std::vector<std::string>{"UI", "Hud", "Late"}));
}

}  // namespace
