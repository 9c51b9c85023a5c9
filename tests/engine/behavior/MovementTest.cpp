/*
 * Runs the Seek, Flee and Wander tasks against a FakeMover and checks where the walker goes and
 * how the run ends. The tree gives the mover a destination and a speed, the mover steps its object
 * along in its own update, and the tests then read the object's position and the mover's record of
 * destinations and times. Mover and tree sit on the same object and share the fixture's clock, so
 * recorded times can be compared with pauses in game time. Frames must be advanced explicitly,
 * since nothing moves between them.
 */
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TaskStatus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/behavior/FakeMover.h"
#include "tests/engine/behavior/TreeHarness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::bt::TaskStatus;
using tervane::test::FakeMover;

// Distance on the x-z plane; a difference in height does not count.
float Ground(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class Movement : public tervane::test::TreeHarness {
protected:
    // Both pointers refer to components of one object in the world; a Walker owns neither, so it
    // is of no use once that object is destroyed.
    struct Walker {
        FakeMover* mover = nullptr;
        engine::bt::BehaviorTree* tree = nullptr;
        glm::vec3 Position() const { return mover->Position(); }
    };

    // An object at `at` with a mover and then a tree whose root is `node`, with a "Player" variable
    // (set to `target` when given) and a "Home" variable at (20, 0, 0).
    Walker MakeWalker(const std::string& node, const glm::vec3& at, engine::GameObject* target = nullptr) {
        engine::GameObject* object = m_World.CreateGameObject("Walker");
        object->GetTransform()->SetPosition(at);
        Walker walker;
        walker.mover = object->AddComponent<FakeMover>(m_Clock);
        walker.tree = object->AddComponent<engine::bt::BehaviorTree>(&m_Clock, &m_Random);
        std::string json(R"({"format": "tervane-tree", "version": 1, "variables": [
            {"name": "Player", "type": "GameObject"}, {"name": "Home", "type": "Vector3", "value": [20, 0, 0]}],
            "root": )");
        json.append(node).append("}");
        walker.tree->SetTreeAsset(Load(json));
        // Without a target, "Player" stays declared but unset, which is what the missing-target
        // cases rely on.
        if (target) {
            walker.tree->SetVariableValue("Player", target);
        }
        return walker;
    }

    engine::GameObject* MakeTarget(const glm::vec3& at) {
        engine::GameObject* target = m_World.CreateGameObject("Player");
        target->GetTransform()->SetPosition(at);
        return target;
    }
};

TEST_F(Movement, SeekFollowsItsTargetUntilItArrives) {
    engine::GameObject* target = MakeTarget({10.0f, 0.0f, 0.0f});
    const Walker walker = MakeWalker(
        R"({"type": "Seek", "target": {"var": "Player"}, "speed": 5, "angularSpeed": 90, "arriveDistance": 0.5})",
        glm::vec3(0.0f), target);
    Frame();
    EXPECT_EQ(walker.mover->speed, 5.0f);
    EXPECT_EQ(walker.mover->angularSpeed, 90.0f);
    // FakeMover begins stopped and with zero speeds, so these values can only have come from the
    // task.
    EXPECT_FALSE(walker.mover->stopped);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // Moved in the middle of the walk, so a task that kept its first destination would end near
    // (10, 0, 0), about 14 units from the target's new place and far outside the 0.5 allowed.
    target->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});

    RunWhileRunning(*walker.tree, 100);
    // The status also shows that the run ended by itself within the 100 ticks, as the tick count
    // returned above is not looked at.
    EXPECT_EQ(walker.tree->GetLastStatus(), TaskStatus::Success);
    EXPECT_LE(Ground(walker.Position(), target->GetTransform()->GetPosition()), 0.5f)
        << "it went where the target went";
    EXPECT_TRUE(walker.mover->stopped) << "the mover is stopped when the task ends";
}

TEST_F(Movement, FleeRunsStraightAwayUntilFarEnough) {
    engine::GameObject* target = MakeTarget(glm::vec3(0.0f));
    const Walker walker = MakeWalker(
        R"({"type": "Flee", "target": {"var": "Player"}, "fleeDistance": 5, "lookAheadDistance": 2, "speed": 4})",
        {1.0f, 0.0f, 0.0f}, target);
    RunWhileRunning(*walker.tree, 100);
    EXPECT_EQ(walker.tree->GetLastStatus(), TaskStatus::Success);
    // The walker starts 1 unit from the target on the +x side, so it has to cover more than 4
    // units to pass the flee distance of 5.
    EXPECT_GT(Ground(walker.Position(), glm::vec3(0.0f)), 5.0f);
    EXPECT_NEAR(walker.Position().z, 0.0f, 1e-4f) << "along the line from the target through the walker";
    EXPECT_TRUE(walker.mover->stopped);
}

// With both at the same point the offset between them is zero and gives no direction to run in, so
// the task needs a fallback. Starting at z = 3 with a flee distance of 1, running along +z must
// end beyond z = 4.
TEST_F(Movement, FleeFromRightOnTopOfTheTargetRunsTheWayItFaces) {
    engine::GameObject* target = MakeTarget(glm::vec3(3.0f, 0.0f, 3.0f));
    const Walker walker = MakeWalker(R"({"type": "Flee", "target": {"var": "Player"}, "fleeDistance": 1})",
                                     {3.0f, 0.0f, 3.0f}, target);
    RunWhileRunning(*walker.tree, 100);
    EXPECT_EQ(walker.tree->GetLastStatus(), TaskStatus::Success);
    EXPECT_GT(walker.Position().z, 4.0f) << "forward is +z for an unturned object";
}

TEST_F(Movement, TasksFailWithoutATargetOrAMover) {
    struct Case {
        const char* node;
        bool withMover;
    };
    // node, whether the object has a mover
    const Case cases[] = {
        // the target was never set
        {R"({"type": "Seek", "target": {"var": "Player"}})", true},
        {R"({"type": "Flee", "target": {"var": "Player"}})", true},
        // nothing to walk with
        {R"({"type": "Seek", "target": {"var": "Player"}})", false},
        {R"({"type": "Wander"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.node << (c.withMover ? " with" : " without") << " a mover");
        // Each case lacks just one thing: with a mover there is no target, and without a mover the
        // target is set, so a Seek failure there can only be blamed on the mover.
        const Walker walker =
            MakeWalker(c.node, glm::vec3(0.0f), c.withMover ? nullptr : MakeTarget(glm::vec3(5.0f)));
        if (!c.withMover) {
            // MakeWalker always adds a mover, so it is taken away again before the first tick.
            // From here on walker.mover must not be used, nor Walker::Position, which reads
            // through it.
            m_World.DestroyComponentImmediate(walker.mover);
        }
        Frame();
        EXPECT_EQ(walker.tree->GetLastStatus(), TaskStatus::Failure);
        EXPECT_FALSE(walker.tree->IsRunning());
        m_World.DestroyImmediate(walker.tree->GetGameObject());
    }
}

TEST_F(Movement, WanderPicksPointsAroundItsCentreAndPausesBetweenThem) {
    struct Case {
        const char* centre;  // the Wander node's centre fields
        glm::vec3 expected;  // where the points lie around
    };
    // centre fields, expected centre
    const Case cases[] = {
        // by default around where the walker stood when the run began
        {R"("centerOnStart": true)", {5.0f, 0.0f, 5.0f}},
        // or around a bound centre
        {R"("centerOnStart": false, "center": {"var": "Home"})", {20.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        // Equal pause limits fix the pause at 0.3 s. An arrive distance of 0 makes the task wait
        // until the mover is exactly at its point, which keeps destinations and arrivals paired
        // for the timing check below.
        std::string node(R"({"type": "Wander", "radius": 3, "speed": 10, "arriveDistance": 0, "minPause": 0.3,
            "maxPause": 0.3, )");
        node.append(c.centre).append("}");
        // The start is almost 16 units from "Home", so circles of radius 3 around the two centres
        // cannot overlap and the points show which centre was used.
        const Walker walker = MakeWalker(node, {5.0f, 0.0f, 5.0f});
        for (int i = 0; i < 100; ++i) {
            Frame();
        }
        EXPECT_TRUE(walker.tree->IsRunning()) << "wandering never ends";
        const FakeMover& mover = *walker.mover;
        // Fatal on failure, because the comparison of points 1 and 2 below would otherwise index
        // past the end.
        ASSERT_GE(mover.destinations.size(), 4u);
        for (const glm::vec3& point : mover.destinations) {
            EXPECT_LE(Ground(point, c.expected), 3.0f + 1e-4f);
            EXPECT_EQ(point.y, c.expected.y);
        }
        EXPECT_NE(mover.destinations[1], mover.destinations[2]);
        // Each point after the first follows an arrival by the pause.
        for (std::size_t i = 1; i < mover.destinations.size(); ++i) {
            // Point i pairs with arrival i - 1: if arrival 0 came at 0.5 s, point 1 may not come
            // before 0.8 s, less a small slack for rounding.
            ASSERT_GE(mover.arrivalTimes.size(), i);
            EXPECT_GE(mover.destinationTimes[i] - mover.arrivalTimes[i - 1], 0.3 - 1e-4) << "point " << i;
        }
        m_World.DestroyImmediate(walker.tree->GetGameObject());
    }
}

TEST_F(Movement, WanderRedrawsPointsTheMoverRefuses) {
    engine::GameObject* object = m_World.CreateGameObject("Walker");
    auto* mover = object->AddComponent<FakeMover>(m_Clock);
    // Set before the tree gets its asset, so that even the first point drawn goes through the
    // filter.
    mover->accepts = [](const glm::vec3& point) { return point.x > 0.0f; };
    auto* tree = object->AddComponent<engine::bt::BehaviorTree>(&m_Clock, &m_Random);
    tree->SetTreeAsset(Load(R"({"format": "tervane-tree", "version": 1,
        "root": {"type": "Wander", "radius": 4, "speed": 20, "minPause": 0, "maxPause": 0}})"));
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    // FakeMover records a point only after accepting it, so this count shows that wandering
    // carried on despite refusals. With no pauses, the 60 frames go to walking alone.
    EXPECT_GE(mover->destinations.size(), 5u);
    for (const glm::vec3& point : mover->destinations) {
        EXPECT_GT(point.x, 0.0f);
    }
}

TEST_F(Movement, GuardAssetFleesANearbyPlayerThenWandersAroundHome) {
    const engine::bt::TreeAssetLoader::Result loaded =
        m_Loader.LoadFile(std::string(TERVANE_TEST_FIXTURES) + "/behavior/guard.tree.json");
    // The asset is dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    engine::GameObject* object = m_World.CreateGameObject("Guard");
    auto* mover = object->AddComponent<FakeMover>(m_Clock);
    auto* tree = object->AddComponent<engine::bt::BehaviorTree>(&m_Clock, &m_Random);
    tree->SetTreeAsset(*loaded.asset);
    tree->SetVariableValue("Player", MakeTarget({-2.0f, 0.0f, 0.0f}));
    Frame();
    EXPECT_TRUE(mover->destinations.empty()) << "the guard waits to be enabled";

    tree->EnableBehavior();
    // The largest distance is kept frame by frame, because the guard turns back toward home after
    // fleeing and may end up nearer to the player.
    float farthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frame();
        farthest = std::max(farthest, Ground(mover->Position(), {-2.0f, 0.0f, 0.0f}));
    }
    EXPECT_TRUE(tree->IsRunning());
    // Guards the front() and back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(mover->destinations.empty());
    EXPECT_GT(mover->destinations.front().x, 0.0f) << "it ran away from the player first";
    EXPECT_GT(farthest, 12.0f);
    EXPECT_LE(Ground(mover->destinations.back(), {2.0f, 0.0f, -3.0f}), 8.0f + 1e-4f)
        << "then wandered at home";
}

}  // namespace
