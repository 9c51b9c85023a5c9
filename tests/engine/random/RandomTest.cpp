#include "engine/random/Random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

constexpr int Draws = 5000;

// A mix of every kind of draw, as a game would make them.
std::vector<float> DrawMix(engine::Random& random) {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(random.Value());
        values.push_back(random.Range(-15.0f, 15.0f));
        values.push_back(static_cast<float>(random.Range(-200, 200)));
        values.push_back(random.InsideUnitCircle().x);
        values.push_back(random.OnUnitSphere().z);
    }
    return values;
}

TEST(Random, ASeedAlwaysGivesTheSameNumbers) {
    engine::Random first(42);
    engine::Random second(42);
    const std::vector<float> drawn = DrawMix(first);
    EXPECT_EQ(drawn, DrawMix(second));
    first.Seed(42);
    EXPECT_EQ(drawn, DrawMix(first));
    engine::Random other(43);
    EXPECT_NE(drawn, DrawMix(other));
}

TEST(Random, NumbersForASeedAreFixedAcrossBuilds) {
    // Pinned values: a change here breaks replays of recorded seeds (and would show a mapping
    // that depends on the standard library, whose distributions differ between platforms).
    engine::Random random(20240611);
    EXPECT_FLOAT_EQ(random.Value(), 0.861662388f);
    EXPECT_FLOAT_EQ(random.Value(), 0.850829601f);
    EXPECT_FLOAT_EQ(random.Value(), 0.86507684f);
    EXPECT_EQ(random.Range(-200, 200), -41);
    EXPECT_EQ(random.Range(-200, 200), -164);
    EXPECT_EQ(random.Range(-200, 200), 45);
    const glm::vec3 point = random.OnUnitSphere();
    EXPECT_FLOAT_EQ(point.x, -0.466079384f);
    EXPECT_FLOAT_EQ(point.y, -0.393674463f);
    EXPECT_FLOAT_EQ(point.z, -0.792332292f);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    struct Case {
        float min;
        float max;
        float lo;  // smallest and largest value allowed
        float hi;
    };
    const Case cases[] = {
        {-15.0f, 15.0f, -15.0f, 15.0f},  // a camp's x position
        {0.01f, 0.3f, 0.01f, 0.3f},      // a throw-off delay: ends that are not exact in binary
        {2.0f, 7.0f, 2.0f, 7.0f},       {5.0f, 5.0f, 5.0f, 5.0f},  // an empty range gives its only value
        {1.0f, -1.0f, -1.0f, 1.0f},                                // ends in the wrong order are swapped
    };
    engine::Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        for (int i = 0; i < Draws; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.lo);
            ASSERT_LE(value, c.hi);
        }
    }
    for (int i = 0; i < Draws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, IntegerRangesExcludeTheirUpperEnd) {
    constexpr int Min = std::numeric_limits<int>::min();
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        int min;
        int maxExclusive;
        std::set<int> expectedAll;  // every value the range can give, if small enough to list
    };
    const Case cases[] = {
        {0, 4, {0, 1, 2, 3}},                            // every value appears, the upper end never
        {-2, 1, {-2, -1, 0}}, {7, 8, {7}}, {3, 3, {3}},  // empty range: its lower end
        {5, 2, {5}},                                     // reversed range: likewise
        {Min, Max, {}},                                  // the widest range must not overflow
    };
    engine::Random random(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.maxExclusive);
        std::set<int> seen;
        for (int i = 0; i < Draws; ++i) {
            const int value = random.Range(c.min, c.maxExclusive);
            if (c.maxExclusive > c.min) {
                ASSERT_GE(value, c.min);
                ASSERT_LT(value, c.maxExclusive);
            }
            seen.insert(value);
        }
        if (!c.expectedAll.empty()) {
            EXPECT_EQ(seen, c.expectedAll);
        } else {
            EXPECT_GT(seen.size(), static_cast<std::size_t>(Draws - 5));
        }
    }
}

TEST(Random, CirclePointsLieInsideAndSpherePointsOnTheSurface) {
    engine::Random random(3);
    int negativeX = 0;
    int negativeZ = 0;
    for (int i = 0; i < Draws; ++i) {
        const glm::vec2 inside = random.InsideUnitCircle();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        negativeX += inside.x < 0.0f ? 1 : 0;
        const glm::vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        negativeZ += on.z < 0.0f ? 1 : 0;
    }
    // Both halves are drawn, roughly equally (the bounds are far outside chance).
    EXPECT_NEAR(negativeX, Draws / 2, Draws / 10);
    EXPECT_NEAR(negativeZ, Draws / 2, Draws / 10);
}

}  // namespace
