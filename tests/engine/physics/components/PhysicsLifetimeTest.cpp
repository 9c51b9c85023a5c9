/*
 * Runs a falling ball to check what happens when the physics system dies before the engine, and
 * that repeated installs do not multiply steps. The first test holds the system by pointer so it
 * can go while the engine and components live on. The second declares it before the engine, so it
 * is destroyed last.
 */
#include "engine/core/Engine.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace tervane::test {
namespace {

TEST(PhysicsLifetime, SystemGoingFirstLeavesComponentsAndTheInstalledStepHarmless) {
    engine::Engine engine(engine::EngineSettings{.headless = true});
    auto physics = std::make_unique<engine::PhysicsSystem>();
    physics->Install(engine);
    physics->Install(engine);  // a second install is refused, not run twice
    engine::GameObject* ball = engine.GetWorld().CreateGameObject("Ball");
    engine::Rigidbody* body = ball->AddComponent<engine::Rigidbody>(*physics);
    ball->AddComponent<engine::SphereCollider>(*physics);
    engine.RunFrame(0.02f);
    const float fallen = ball->GetTransform()->GetPosition().y;
    EXPECT_LT(fallen, 0.0f);

    physics.reset();
    EXPECT_EQ(body->GetSystem(), nullptr);
    // With no system the write is dropped: the velocity still reads as zero.
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
    engine.RunFrame(0.02f);
    EXPECT_EQ(ball->GetTransform()->GetPosition().y, fallen) << "nothing moves it any more";
    engine.GetWorld().DestroyImmediate(ball);
}

TEST(PhysicsLifetime, OneInstallStepsOncePerFixedStep) {
    engine::PhysicsSystem physics({.Gravity = {0.0f, -10.0f, 0.0f}});
    engine::Engine engine(engine::EngineSettings{.headless = true});
    physics.Install(engine);
    physics.Install(engine);
    engine::GameObject* ball = engine.GetWorld().CreateGameObject("Ball");
    engine::Rigidbody* body = ball->AddComponent<engine::Rigidbody>(physics);
    ball->AddComponent<engine::SphereCollider>(physics);
    engine.RunFrame(0.05f);  // two whole steps, the rest carried over
    // Fixed steps of 0.02 fit twice into 0.05, so gravity acts for 0.04 s and gives -0.4. Stepping
    // once per install call would give -0.8.
    EXPECT_NEAR(body->GetVelocity().y, -10.0f * 0.04f, 1e-5f);
}

}  // namespace
}  // namespace tervane::test
