#include "tests/engine/physics/components/PhysicsSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tervane::test {
namespace {

using Names = std::vector<std::string>;

/// The rider's weapon: a kinematic trigger sphere moved by its transform along x, and an enemy with
/// a solid box at the origin and no body of its own. Both objects log trigger enters.
class TriggerDispatch : public PhysicsScene {
protected:
    TriggerDispatch() {
        weapon = Spawn("Weapon", {-5.0f, 0.0f, 0.0f});
        weaponBody = AddBody(weapon, true);
        weaponTrigger = AddSphere(weapon, 0.5f, true);
        weaponLog = weapon->AddComponent<TriggerLog>();
        enemy = Spawn("Enemy", {0.0f, 0.0f, 0.0f});
        enemyCollider = AddBox(enemy, {1.0f, 1.0f, 1.0f});
        enemyLog = enemy->AddComponent<TriggerLog>();
    }

    // Moves the weapon to x over `steps` physics steps.
    void SweepTo(float x, int steps = 10) {
        const float from = weapon->GetTransform()->GetPosition().x;
        for (int i = 1; i <= steps; ++i) {
            weapon->GetTransform()->SetPosition(
                {from + (x - from) * static_cast<float>(i) / steps, 0.0f, 0.0f});
            RunSteps(1);
        }
    }

    engine::GameObject* weapon = nullptr;
    engine::Rigidbody* weaponBody = nullptr;
    engine::SphereCollider* weaponTrigger = nullptr;
    TriggerLog* weaponLog = nullptr;
    engine::GameObject* enemy = nullptr;
    engine::BoxCollider* enemyCollider = nullptr;
    TriggerLog* enemyLog = nullptr;
};

TEST_F(TriggerDispatch, BothSidesHearOfAnEnterOnceEachReceivingTheOthersCollider) {
    std::vector<engine::Component*> enemyGot;
    std::vector<engine::Component*> weaponGot;
    enemyLog->m_OnEnter = [&](engine::Component* other) { enemyGot.push_back(other); };
    weaponLog->m_OnEnter = [&](engine::Component* other) { weaponGot.push_back(other); };

    SweepTo(0.0f);
    RunSteps(10);  // staying inside reports nothing new
    EXPECT_EQ(enemyLog->m_Entered, Names{"Weapon"});
    EXPECT_EQ(weaponLog->m_Entered, Names{"Enemy"});
    EXPECT_EQ(enemyGot, std::vector<engine::Component*>{weaponTrigger});
    EXPECT_EQ(weaponGot, std::vector<engine::Component*>{enemyCollider});

    SweepTo(5.0f);
    SweepTo(0.0f);
    EXPECT_EQ(enemyLog->m_Entered, (Names{"Weapon", "Weapon"})) << "leaving and coming back is a new enter";
}

TEST_F(TriggerDispatch, WhatIsSwitchedOffHearsNothing) {
    // Columns: what is switched off before the weapon moves in; enters the weapon's and the enemy's
    // logs then receive; enters the enemy's log holds once everything is back on, still overlapping.
    struct Case {
        const char* name;
        std::function<void()> switchOff;
        size_t weaponHears;
        size_t enemyHears;
        size_t enemyHearsWhenBack;
    };
    const Case cases[] = {
        // The enemy's object is hidden: its collider leaves the world, and comes back as a new pair.
        {"enemy object", [this] { enemy->SetActive(false); }, 0, 0, 1},
        // Only the enemy's collider is off, as on its death.
        {"enemy collider", [this] { enemyCollider->SetEnabled(false); }, 0, 0, 1},
        // The weapon's body is off, which takes its trigger along.
        {"weapon body", [this] { weaponBody->SetEnabled(false); }, 0, 0, 1},
        // Only the enemy's listener is off: the pair still meets, the weapon hears, and the enemy
        // has nothing to catch up on later.
        {"enemy listener", [this] { enemyLog->SetEnabled(false); }, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->GetTransform()->SetPosition({-5.0f, 0.0f, 0.0f});
        RunSteps(1);
        weaponLog->m_Entered.clear();
        enemyLog->m_Entered.clear();
        c.switchOff();
        SweepTo(0.0f);
        EXPECT_EQ(weaponLog->m_Entered.size(), c.weaponHears);
        EXPECT_EQ(enemyLog->m_Entered.size(), c.enemyHears);

        enemy->SetActive(true);
        enemyCollider->SetEnabled(true);
        weaponBody->SetEnabled(true);
        enemyLog->SetEnabled(true);
        RunSteps(2);
        EXPECT_EQ(weaponLog->m_Entered.size(), 1u);
        EXPECT_EQ(enemyLog->m_Entered.size(), c.enemyHearsWhenBack);
    }
}

TEST_F(TriggerDispatch, TriggerOnAChildMovedAcrossTheStillBodyEnters) {
    // The weapon swings on the rider: its trigger sits on a child whose local position changes while
    // the rider's body stands still.
    weaponTrigger->SetEnabled(false);
    engine::GameObject* blade = Spawn("Blade", {-5.0f, 2.0f, 0.0f}, weapon);
    engine::SphereCollider* bladeTrigger = AddSphere(blade, 0.3f, true);
    weapon->GetTransform()->SetPosition({-2.0f, 0.0f, 0.0f});
    blade->GetTransform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    RunSteps(2);
    EXPECT_EQ(bladeTrigger->GetAttachedRigidbody(), weaponBody);
    EXPECT_TRUE(enemyLog->m_Entered.empty());

    blade->GetTransform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    RunSteps(1);
    EXPECT_EQ(enemyLog->m_Entered, Names{"Blade"});
    EXPECT_TRUE(weaponLog->m_Entered.empty()) << "the blade's own object is told, not the body's";
}

TEST_F(TriggerDispatch, HandlersThatDisableOrDestroyCollidersCutLaterCallsShort) {
    // A second trigger on the weapon enters the enemy in the same step.
    engine::GameObject* spare = Spawn("Spare", {-5.0f, 0.2f, 0.0f}, weapon);
    AddSphere(spare, 0.5f, true);

    // Dying on the first strike turns the enemy's collider off: it hears of one strike only.
    enemyLog->m_OnEnter = [this](engine::Component*) { enemyCollider->SetEnabled(false); };
    SweepTo(0.0f, 1);
    EXPECT_EQ(enemyLog->m_Entered.size(), 1u);

    // The weapon's handler destroys the enemy at once: the enemy's side of that enter is not told,
    // and the spare's enter, whose other side is gone, is dropped.
    enemyCollider->SetEnabled(true);
    weapon->GetTransform()->SetPosition({-5.0f, 0.0f, 0.0f});
    RunSteps(1);
    bool enemyTold = false;
    enemyLog->m_OnEnter = [&enemyTold](engine::Component*) { enemyTold = true; };
    weaponLog->m_Entered.clear();
    weaponLog->m_OnEnter = [this](engine::Component*) {
        World().DestroyImmediate(enemy);
        enemy = nullptr;
    };
    SweepTo(0.0f, 1);
    EXPECT_EQ(enemy, nullptr);
    EXPECT_FALSE(enemyTold);
    EXPECT_EQ(weaponLog->m_Entered.size(), 1u);
}

}  // namespace
}  // namespace tervane::test
