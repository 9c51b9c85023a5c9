// The characters as the game assembles them (body, horse at "HorsePoint", rider at the horse's "renwu"),
// drawn side by side in the arena's light. Each must show where it stands; the pictures are kept in
// the test folder's "pictures" for an eye to judge.

#include "engine/math/Math.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformUtility.h"
#include "engine/scene/World.h"
#include "tests/game/render/ArtTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tervane::test::ChangedPixelsAround;

class ModelLineup : public ::testing::Test {
protected:
    // Landscape, so that a row of models fits.
    virtual glm::ivec2 ViewSize() const { return {800, 450}; }

    void SetUp() override {
        std::string error;
        m_View = tervane::test::OpenHiddenView(ViewSize().x, ViewSize().y, error);
        if (!m_View) {
            GTEST_SKIP() << "no GL ES 3.0 context: " << error;
        }
        m_Registry = tervane::test::MakeGameRegistry();
        // The arena's ground, light and sky, seen through a camera of our own.
        auto scene = tervane::test::ParseScene("Main", *m_Registry);
        ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
        engine::GameObject* root = scene.document->Instantiate(m_World);
        ASSERT_NE(root, nullptr);
        m_SceneCamera = root->GetTransform()->Find("MainCamera");
        ASSERT_NE(m_SceneCamera, nullptr);
        m_SceneCamera->GetGameObject()->SetActive(false);
    }

    void TearDown() override {
        m_Models.clear();
        m_View.reset();
    }

    engine::GameObject* Instantiate(const std::string& asset, engine::Transform* parent) {
        auto parsed = tervane::test::ParseEntityPrefab(asset, *m_Registry);
        EXPECT_TRUE(parsed.Ok()) << parsed.ErrorText();
        if (!parsed.Ok()) {
            return nullptr;
        }
        std::vector<std::string> errors;
        engine::GameObject* object = parsed.document->Instantiate(m_World, parent, nullptr, &errors);
        EXPECT_NE(object, nullptr) << asset << ": " << (errors.empty() ? "" : errors.front());
        return object;
    }

    // Places `body` at `position` turned by `yaw`, with its horse and rider as the models attach:
    // each under the body, at the path of its point.
    engine::GameObject* Assemble(const std::string& body, const std::string& horse, const std::string& rider,
                                 const glm::vec3& position, float yaw) {
        engine::GameObject* root = Instantiate(body, nullptr);
        if (!root) {
            return nullptr;
        }
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
        engine::Transform* riderPoint = nullptr;
        if (!horse.empty()) {
            engine::Transform* horsePoint =
                engine::TransformUtility::FindChild(root->GetTransform(), "HorsePoint");
            EXPECT_NE(horsePoint, nullptr) << body;
            if (engine::GameObject* model = horsePoint ? Instantiate(horse, horsePoint) : nullptr) {
                riderPoint = engine::TransformUtility::FindChild(model->GetTransform(), "renwu");
                EXPECT_NE(riderPoint, nullptr) << horse;
            }
        } else if (!rider.empty()) {
            riderPoint = engine::TransformUtility::FindChild(root->GetTransform(), "ModelPoint");
            EXPECT_NE(riderPoint, nullptr) << body;
        }
        if (riderPoint) {
            Instantiate(rider, riderPoint);
        }
        std::string name = body;
        name.append("+").append(horse).append("+").append(rider);
        m_Models.push_back({name, root});
        return root;
    }

    void AddCamera(const glm::vec3& position, const glm::vec3& target, float fieldOfView) {
        engine::GameObject* object = m_World.CreateGameObject("ReviewCamera");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetRotation(engine::math::LookRotation(target - position));
        engine::CameraSettings settings;
        settings.fieldOfView = fieldOfView;
        m_Camera = object->AddComponent<engine::Camera>(settings);
    }

    engine::Image Draw() {
        m_View->Draw(m_World, 1.0f / 60.0f);
        return m_View->GetRenderer().ReadPixels();
    }

    // Every model shows around its chest: the picture there changes when the models are taken away.
    void ExpectEveryModelSeen(const std::string& picture, int radius = 12) {
        const engine::Image full = Draw();
        std::string error;
        EXPECT_TRUE(full.SavePng((tervane::test::PictureFolder() / picture).string(), error)) << error;
        for (auto& model : m_Models) {
            model.root->SetActive(false);
        }
        const engine::Image empty = Draw();
        const float aspect = float(full.width) / float(full.height);
        for (const auto& model : m_Models) {
            const glm::vec3 chest = model.root->GetTransform()->GetPosition() + glm::vec3(0.0f, 1.2f, 0.0f);
            const glm::vec3 viewport = m_Camera->WorldToViewportPoint(chest, aspect);
            const int x = int(viewport.x * float(full.width));
            const int y = int((1.0f - viewport.y) * float(full.height));
            EXPECT_GT(ChangedPixelsAround(full, empty, x, y, radius), radius * 3)
                << model.name << " at pixel " << x << ", " << y;
        }
    }

    struct Placed {
        std::string name;
        engine::GameObject* root;
    };

    engine::World m_World;
    std::unique_ptr<engine::GameView> m_View;
    std::shared_ptr<engine::ComponentRegistry> m_Registry;
    engine::Transform* m_SceneCamera = nullptr;
    engine::Camera* m_Camera = nullptr;
    std::vector<Placed> m_Models;
};

TEST_F(ModelLineup, ThePlayerTheLeaderAndTheSoldierShowWhereTheyStand) {
    Assemble("Player", "Horse_Player", "Rider_Knight", {-3.5f, 0.0f, -15.0f}, 110.0f);
    Assemble("EnemyHorseman", "Horse_Enemy", "Rider_Raider", {1.0f, 0.0f, -15.0f}, 250.0f);
    Assemble("EnemyInfantry", "", "Rider_Footman", {4.2f, 0.0f, -16.0f}, 200.0f);
    AddCamera({0.0f, 3.0f, -25.0f}, {0.0f, 1.2f, -15.0f}, 40.0f);
    ExpectEveryModelSeen("characters.png");
}

TEST_F(ModelLineup, EveryRiderModelShowsOnThePlayersHorse) {
    // asset of each rider model, left to right
    const char* const riders[] = {"Rider_Knight", "Rider_Raider", "Rider_Footman", "Rider_Ranger",
                                  "Rider_Golden"};
    float x = -6.0f;
    for (const char* rider : riders) {
        Assemble("EnemyHorseman", "Horse_Player", rider, {x, 0.0f, -12.0f}, 160.0f);
        x += 3.0f;
    }
    AddCamera({0.0f, 4.0f, -24.0f}, {0.0f, 1.2f, -12.0f}, 40.0f);
    ExpectEveryModelSeen("riders.png");
}

TEST_F(ModelLineup, ACampWithItsLeaderAndSquadShows) {
    Assemble("EnemyCamp", "", "", {0.0f, 0.0f, 6.0f}, 0.0f);
    engine::Transform* queue = m_Models.back().root->GetTransform()->Find("QueuePoints");
    ASSERT_NE(queue, nullptr);
    m_Models.clear();
    Assemble("EnemyHorseman", "Horse_Enemy", "Rider_Raider", {0.0f, 0.0f, 6.0f}, 180.0f);
    for (int i = 0; i < queue->GetChildCount(); ++i) {
        Assemble("EnemyInfantry", "", "Rider_Footman", queue->GetChild(i)->GetPosition(), 180.0f);
    }
    AddCamera({0.0f, 6.0f, -6.0f}, {0.0f, 0.5f, 3.0f}, 45.0f);
    ExpectEveryModelSeen("camp.png");
}

}  // namespace

// The level as it will look once the rider code shows the models: the scene's own camera, the
// player at its start, five camps with their leaders, and the theme decorations.
class ArenaView : public ModelLineup {
protected:
    glm::ivec2 ViewSize() const override { return {450, 800}; }
};

TEST_F(ArenaView, ThePlayerAndEveryLeaderShowThroughTheScenesCamera) {
    m_SceneCamera->GetGameObject()->SetActive(true);
    m_Camera = m_SceneCamera->GetGameObject()->GetComponent<engine::Camera>();
    ASSERT_NE(m_Camera, nullptr);
    ASSERT_NE(Instantiate("ThemeDecorations", nullptr), nullptr);
    // camp positions inside the area the level places them in (x -15..15, z 0..20)
    const glm::vec3 camps[] = {{-10.0f, 0.0f, 2.0f},
                               {8.0f, 0.0f, 1.0f},
                               {-3.0f, 0.0f, 11.0f},
                               {11.0f, 0.0f, 15.0f},
                               {-12.0f, 0.0f, 19.0f}};
    for (const glm::vec3& camp : camps) {
        Assemble("EnemyCamp", "", "", camp, 0.0f);
        m_Models.pop_back();  // the camp's tents stand where its leader does
    }
    Assemble("Player", "Horse_Player", "Rider_Knight", {0.0f, 0.0f, -15.0f}, 0.0f);
    for (const glm::vec3& camp : camps) {
        Assemble("EnemyHorseman", "Horse_Enemy", "Rider_Raider", camp, 180.0f);
    }
    ExpectEveryModelSeen("arena.png", 6);
}
