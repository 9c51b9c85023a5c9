/*
 * Checks the engine's rotation and vector helpers against results worked out by hand, in degrees,
 * with +Z as the facing of an unrotated object. The table-driven tests run their rows through
 * non-fatal expectations, so one bad row is reported by its text and the rest still run. Angle
 * between two quaternions serves as the yardstick in the round-trip and stepping tests, so an
 * error there shows up as failures in several tests at once. The tests share only constants and
 * can run in any order.
 */
#include "engine/math/Math.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::math::Angle;
using engine::math::Euler;
using engine::math::EulerAngles;

constexpr glm::vec3 Right(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 Up(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 Forward(0.0f, 0.0f, 1.0f);

// Distance between two angles in degrees, modulo a full turn.
float AngleGap(float a, float b) {
    // The remainder lies in [0, 360), and the smaller of it and its complement is the short way
    // round: 359.995 against 0.005 leaves 359.99, which becomes 0.01.
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

// The bound is inclusive, so a tolerance of zero demands equal components.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                   const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The two rows with two angles fix the order. With yaw first, {90, 90, 0} would send forward to
// +X, where a pitch about X leaves it, instead of down.
TEST(Euler, AppliesRollThenPitchThenYaw) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 vector;
        glm::vec3 expected;
        const char* shows;
    };
    // columns: Euler angles, vector rotated, where it must end up, what the row shows
    const Case cases[] = {
        {{0, 90, 0}, Forward, Right, "positive yaw turns forward to +X"},
        {{90, 0, 0}, Forward, -Up, "positive pitch tips forward down"},
        {{0, 0, 90}, Right, Up, "positive roll lifts right to +Y"},
        {{90, 90, 0}, Forward, -Up, "pitch before yaw: forward goes down and yaw cannot move it"},
        {{0, 90, 90}, Right, Up, "roll before yaw: right goes up and yaw cannot move it"},
    };
    for (const Case& c : cases) {
        ExpectVecNear(Euler(c.degrees) * c.vector, c.expected, 1e-5f, c.shows);
    }
}

TEST(Euler, EulerAnglesRoundTrips) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 expected;  // only checked when anglesDefined
        bool anglesDefined;
        const char* shows;
    };
    // columns: input angles, angles expected back, whether the angles (not just the rotation) are unique
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true, "identity"},
        {{30, 45, 60}, {30, 45, 60}, true, "a general rotation"},
        {{-30, -45, -60}, {330, 315, 300}, true, "negative angles come back in [0, 360)"},
        {{370, 725, -370}, {10, 5, 350}, true, "more than a turn wraps"},
        {{10, 180, 0}, {10, 180, 0}, true, "a half-turn yaw"},
        {{89.5f, 20, 30}, {89.5f, 20, 30}, true, "close to straight down, still unique"},
        {{90, 30, 40}, {90, 0, 0}, false, "straight down: roll folds into yaw"},
        {{-90, 0, 40}, {270, 0, 0}, false, "straight up: roll folds into yaw"},
    };
    for (const Case& c : cases) {
        const glm::quat rotation = Euler(c.degrees);
        const glm::vec3 back = EulerAngles(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << c.shows;
            // The upper bound is strict because 360 must come back as 0. In float, adding 360 to a
            // tiny negative angle such as -1e-6 rounds to exactly 360.
            EXPECT_LT(back[axis], 360.0f) << c.shows;
        }
        // Comparing rotations works for every row, even where several angle triples describe the
        // same one.
        EXPECT_LT(Angle(Euler(back), rotation), 1e-2f) << c.shows;
        if (c.anglesDefined) {
            for (int axis = 0; axis < 3; ++axis) {
                // A plain difference would reject 359.999 where 0 is expected, though the two
                // almost coincide.
                EXPECT_LT(AngleGap(back[axis], c.expected[axis]), 1e-2f) << c.shows << " axis " << axis;
            }
        } else {
            // At the poles yaw and roll turn about the same line, so roll must be reported as zero
            // and yaw takes it all. Straight down they oppose: yaw 30 with roll 40 comes back as
            // yaw 350.
            EXPECT_NEAR(back.z, 0.0f, 1e-3f) << c.shows;
        }
    }
}

TEST(LookRotation, MapsForwardAndKeepsUpwardSense) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 up;
        glm::vec3 expectedForward;
        glm::vec3 expectedUp;
        const char* shows;
    };
    // columns: requested forward and up, resulting forward and up axes
    const Case cases[] = {
        {Right, Up, Right, Up, "looking along +X is a 90-degree yaw"},
        {{0, 0, 5}, Up, Forward, Up, "forward need not be normalised"},
        {{0, 1, 1},
         Up,
         glm::normalize(glm::vec3(0, 1, 1)),
         glm::normalize(glm::vec3(0, 1, -1)),
         "up is the requested up made perpendicular"},
        {Right, {0, 0, 1}, Right, Forward, "any up that is not parallel works"},
        {{0, 0, 0}, Up, Forward, Up, "a zero forward gives identity"},
    };
    for (const Case& c : cases) {
        const glm::quat rotation = engine::math::LookRotation(c.forward, c.up);
        ExpectVecNear(rotation * Forward, c.expectedForward, 1e-5f, c.shows);
        // Checking a second axis pins the roll about forward. For forward (0, 1, 1), removing the
        // part of up along it leaves (0, 0.5, -0.5), which normalises to the expected row.
        ExpectVecNear(rotation * Up, c.expectedUp, 1e-5f, c.shows);
    }
    // Up parallel to forward has no unique answer, but forward must still be honoured.
    ExpectVecNear(engine::math::LookRotation(Up, Up) * Forward, Up, 1e-5f, "forward along up");
    // This is a half turn, where the quaternion's w is zero, so a conversion that divides by w
    // would fail here.
    ExpectVecNear(engine::math::LookRotation(-Forward, Up) * Forward, -Forward, 1e-5f, "looking back");
}

TEST(Angles, BetweenVectorsSignedAndAboutAxes) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
        float unsignedDegrees;
        float signedAboutUp;
        const char* shows;
    };
    // columns: from, to, Angle, SignedAngle about +Y
    const Case cases[] = {
        {Forward, Right, 90, 90, "forward to right is a positive turn about up"},
        {Forward, -Right, 90, -90, "forward to left is negative"},
        {Forward, -Forward, 180, 180, "opposite vectors"},
        {Forward, Forward * 3.0f, 0, 0, "length does not matter"},
        {Forward, {0, 0, 0}, 0, 0, "a zero vector gives zero rather than NaN"},
        {Forward, {std::sin(0.0002f), 0, std::cos(0.0002f)}, 0.0114592f, 0.0114592f, "tiny angles survive"},
    };
    for (const Case& c : cases) {
        // The tiny-angle row rules out a plain acos of the dot product: cos(0.0002) rounds to 1 in
        // float and would give 0 instead of 0.01146 degrees.
        EXPECT_NEAR(Angle(c.from, c.to), c.unsignedDegrees, 1e-4f) << c.shows;
        EXPECT_NEAR(engine::math::SignedAngle(c.from, c.to, Up), c.signedAboutUp, 1e-4f) << c.shows;
    }
    // The sign agrees with AngleAxis about the same axis.
    const glm::quat turn = engine::math::AngleAxis(-40.0f, Up);
    EXPECT_NEAR(engine::math::SignedAngle(Forward, turn * Forward, Up), -40.0f, 1e-4f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), turn), 40.0f, 1e-3f);
    EXPECT_NEAR(Angle(turn, -turn), 0.0f, 1e-3f) << "q and -q are the same rotation";
    // Exact equality requires a true identity, not the NaN that normalising a zero axis would
    // produce.
    EXPECT_EQ(engine::math::AngleAxis(30.0f, glm::vec3(0.0f)), glm::quat(1, 0, 0, 0)) << "zero axis";
}

TEST(Towards, StepsStopAtTheTargetWithoutOvershoot) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = Euler(0, 100, 0);
    const glm::quat step = engine::math::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Angle(from, step), 30.0f, 1e-3f);
    // Together with the 30 degrees above, this shows the step lies on the direct arc, since 30 +
    // 70 is the full 100.
    EXPECT_NEAR(Angle(step, to), 70.0f, 1e-3f);
    EXPECT_LT(Angle(engine::math::RotateTowards(step, to, 500.0f), to), 1e-3f);

    EXPECT_FLOAT_EQ(engine::math::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    // The step is a positive size and the target's side decides the direction.
    EXPECT_FLOAT_EQ(engine::math::MoveTowards(1.0f, -2.0f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(engine::math::MoveTowards(1.0f, 1.1f, 5.0f), 1.1f);
    // The distance is 5, so one unit covers a fifth of (3, 4, 0).
    ExpectVecNear(engine::math::MoveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}, 1e-6f,
                  "one unit along");
    ExpectVecNear(engine::math::MoveTowards({0, 0, 0}, {3, 4, 0}, 9.0f), {3, 4, 0}, 0.0f, "lands exactly");

    EXPECT_FLOAT_EQ(engine::math::Lerp(2.0f, 4.0f, 1.5f), 4.0f) << "Lerp clamps";
    EXPECT_FLOAT_EQ(engine::math::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_LT(Angle(engine::math::Slerp(from, to, 2.0f), to), 1e-3f) << "Slerp clamps";
    // Yaw 270 is 90 degrees away the other way, so halfway is -45; the long arc would give 135.
    EXPECT_NEAR(Angle(engine::math::Slerp(from, Euler(0, 270, 0), 0.5f), Euler(0, -45, 0)), 0.0f, 1e-3f)
        << "Slerp takes the shorter arc";
}

TEST(Approximately, ToleratesRoundingOnly) {
    EXPECT_TRUE(engine::math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(engine::math::Approximately(0.1f + 0.2f, 0.3f));
    // The gap is 5e-7 of the value, while the 0.001 rejected below is far smaller in absolute
    // terms but larger in proportion.
    EXPECT_TRUE(engine::math::Approximately(1e6f, 1e6f + 0.5f)) << "relative to the magnitude";
    EXPECT_FALSE(engine::math::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(engine::math::Approximately(0.0f, 1e-30f)) << "near zero the comparison is strict";
}

}  // namespace
