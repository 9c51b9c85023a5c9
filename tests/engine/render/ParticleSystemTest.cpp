/*
 * Steps particle systems by hand, without a renderer, and checks how many particles live and what
 * state they are in. Each test adds a system through the fixture with a few settings changed, then
 * alternates calls to `Simulate` with checks, so the expected numbers depend on every earlier step
 * of the same test. Together the tests fix when bursts fire, how the rate adds up, what bounds a
 * long step, how particles age, and what stopping and reactivating do.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Particles : public ::testing::Test {
protected:
    // A system that emits only what the test asks for, whose particles live long and stand still.
    engine::ParticleSystem* Add(void (*tune)(engine::ParticleSystemSettings&)) {
        engine::ParticleSystemSettings settings;
        settings.emissionRate = 0.0f;
        settings.startLifetime = glm::vec2(100.0f);
        settings.startSpeed = glm::vec2(0.0f);
        settings.maxParticles = 1000;
        // The test's changes come after the quiet defaults so that they win, and before the
        // component is added because it gets its settings there. `tune` is a plain function
        // pointer, so the lambdas passed in cannot capture anything.
        tune(settings);
        return m_World.CreateGameObject("Effect")->AddComponent<engine::ParticleSystem>(settings);
    }

    // The test framework builds a new fixture for each test, so no system is left over from
    // another one. The pointers `Add` returns are not to be kept beyond the test.
    engine::World m_World;
};

TEST_F(Particles, FireBurstsOncePerLoop) {
    engine::ParticleSystem* system = Add([](engine::ParticleSystemSettings& s) {
        s.duration = 1.0f;
        s.bursts = {{0.0f, 10}, {0.5f, 3}};
    });
    ASSERT_TRUE(system->IsPlaying()) << "plays on awake";
    system->Simulate(0.25f);
    EXPECT_EQ(system->GetParticleCount(), 10) << "the burst at 0 fires in the first step";
    system->Simulate(0.25f);
    EXPECT_EQ(system->GetParticleCount(), 10) << "a burst at 0.5 is due in [0.5, 0.75), not in [0.25, 0.5)";
    system->Simulate(0.25f);
    EXPECT_EQ(system->GetParticleCount(), 13);
    // The step runs from 0.75 to 1.25 and wraps at 1.0, which makes the burst at 0 due again: 13 +
    // 10 = 23. The burst at 0.5 would be due again at 1.5, beyond this step.
    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 23) << "the loop wrapped and fired the first burst again";
}

TEST_F(Particles, CarryFractionsOfTheRateBetweenSteps) {
    engine::ParticleSystem* system = Add([](engine::ParticleSystemSettings& s) { s.emissionRate = 2.0f; });
    // The running sums are 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0, and the count is their whole part.
    // These values are exact in binary, so no rounding can shift a particle to the next step.
    const int expected[] = {0, 1, 1, 2, 2, 3};  // half a particle per step of 0.25 s
    for (int count : expected) {
        system->Simulate(0.25f);
        EXPECT_EQ(system->GetParticleCount(), count);
    }
}

TEST_F(Particles, BoundsTheirNumberAndTheWorkOfALongStep) {
    engine::ParticleSystem* capped = Add([](engine::ParticleSystemSettings& s) {
        s.maxParticles = 7;
        s.bursts = {{0.0f, 100}};
    });
    // The burst asks for 100 particles and is cut to the 7 that fit.
    capped->Simulate(0.1f);
    EXPECT_EQ(capped->GetParticleCount(), 7);

    engine::ParticleSystem* looping = Add([](engine::ParticleSystemSettings& s) {
        s.duration = 0.001f;
        s.bursts = {{0.0f, 1}};
    });
    // Unbounded, this one call would go through 1e6 / 0.001 = a thousand million loops, each
    // firing a burst.
    looping->Simulate(1e6f);  // a million seconds of a one-millisecond loop, after a long pause
    EXPECT_EQ(looping->GetParticleCount(), 3) << "at most three loops per step";
}

TEST_F(Particles, IgnoreStepsThatAreNotForward) {
    engine::ParticleSystem* system = Add([](engine::ParticleSystemSettings& s) { s.bursts = {{0.0f, 4}}; });
    // Not-a-number is listed because each ordered comparison with it is false: a check for `step
    // <= 0` would let it through, and the clock would stay not-a-number from then on.
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        system->Simulate(step);
        EXPECT_EQ(system->GetParticleCount(), 0) << step;
        EXPECT_EQ(system->GetTime(), 0.0f) << step;
    }
}

TEST_F(Particles, AgeFallAndFade) {
    engine::ParticleSystem* system = Add([](engine::ParticleSystemSettings& s) {
        s.startLifetime = glm::vec2(1.0f);
        s.startSize = glm::vec2(2.0f);
        s.sizeOverLifetime = {1.0f, 0.0f};
        s.startColor = {1, 1, 1, 1};
        s.endColor = {1, 0, 0, 0};
        s.gravityModifier = 1.0f;
        s.looping = false;
        s.duration = 0.1f;
    });
    // With no rate and no bursts, this particle is the one that exists, so `front()` is known to
    // be it.
    system->Emit(1);
    system->Simulate(0.5f);
    ASSERT_EQ(system->GetParticleCount(), 1);
    // This reference points into the system's own storage. It is used up before the next
    // `Simulate`, which removes the particle.
    const engine::Particle& particle = system->GetParticles().front();
    EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-4f);
    // At age 0.5 of a lifetime of 1 the size factor is half-way between 1 and 0, so the start size
    // 2 gives 2 * 0.5 = 1. Green and alpha go from 1 to 0 in the same way and reach 0.5.
    EXPECT_NEAR(system->SizeOf(particle), 1.0f, 1e-5f) << "half-way from full size to nothing";
    EXPECT_NEAR(system->ColorOf(particle).g, 0.5f, 1e-5f);
    EXPECT_NEAR(system->ColorOf(particle).a, 0.5f, 1e-5f);
    EXPECT_FALSE(system->IsPlaying()) << "a one-shot system stops after its duration";
    EXPECT_TRUE(system->IsAlive()) << "while its particles live on";

    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 0) << "gone at the end of its lifetime";
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, StayWhereTheyWereBornInWorldSpace) {
    engine::ParticleSystem* world = Add([](engine::ParticleSystemSettings& s) { s.worldSpace = true; });
    engine::ParticleSystem* local = Add([](engine::ParticleSystemSettings& s) { s.worldSpace = false; });
    // Both systems emit at x = 5 and then move to x = 9. The world-space particle stores the place
    // of its birth, the local one its offset from the emitter, which is zero. The start speed is
    // 0, so the step does not move them and exact comparison works.
    for (engine::ParticleSystem* system : {world, local}) {
        system->GetTransform()->SetPosition({5, 0, 0});
        system->Emit(1);
        system->GetTransform()->SetPosition({9, 0, 0});
        system->Simulate(0.1f);
    }
    EXPECT_EQ(world->GetParticles().front().position, glm::vec3(5, 0, 0));
    EXPECT_EQ(local->GetParticles().front().position, glm::vec3(0, 0, 0))
        << "local particles move with the emitter";
}

TEST_F(Particles, RestartWhenReactivated) {
    engine::ParticleSystem* system = Add([](engine::ParticleSystemSettings& s) { s.bursts = {{0.0f, 4}}; });
    system->Simulate(0.1f);
    // Stopping comes first so that the later `IsPlaying` can be true only because reactivation
    // started the system again.
    system->Stop();
    EXPECT_EQ(system->GetParticleCount(), 4) << "stopping keeps the live particles";
    system->GetGameObject()->SetActive(false);
    system->GetGameObject()->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0) << "play on awake starts afresh";
    system->Simulate(0.1f);
    EXPECT_EQ(system->GetParticleCount(), 4) << "and fires the first burst again";
}

TEST_F(Particles, RepeatTheSameRunFromTheSameSeed) {
    const auto tune = [](engine::ParticleSystemSettings& s) {
        s.startSpeed = {1.0f, 5.0f};
        s.shapeAngle = 60.0f;
        s.bursts = {{0.0f, 20}};
    };
    engine::ParticleSystem* a = Add(tune);
    engine::ParticleSystem* b = Add(tune);
    // Both systems get the same settings and the same step. If they drew from one shared random
    // source, the second would continue where the first left off and its velocities would differ.
    a->Simulate(0.2f);
    b->Simulate(0.2f);
    ASSERT_EQ(a->GetParticleCount(), b->GetParticleCount());
    for (int i = 0; i < a->GetParticleCount(); ++i) {
        EXPECT_EQ(a->GetParticles()[i].velocity, b->GetParticles()[i].velocity);
        // Every particle leaves within the cone around +Z.
        const glm::vec3 v = a->GetParticles()[i].velocity;
        // The z share of the direction is the cosine of its angle to +Z, and cos 60 = 0.5 is the
        // lowest allowed. The start speed is at least 1, so the length divided by is not zero.
        EXPECT_GE(v.z / glm::length(v), std::cos(glm::radians(60.0f)) - 1e-5f);
    }
}

}  // namespace
