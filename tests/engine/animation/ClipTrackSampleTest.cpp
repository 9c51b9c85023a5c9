#include "engine/animation/AnimationClip.h"
#include "engine/animation/LocalPose.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Interpolation;
using engine::math::Euler;

TEST(ClipTrackSample, InterpolatesEachChannel) {
    struct Case {
        Interpolation interpolation;
        std::vector<float> times;  // key times; every channel is keyed at these
        std::vector<float> xs;     // position.x, scale.y and the rotation's degrees about Y at each key
        float at;                  // sample time
        float expected;            // expected value of each channel at `at`
        const char* shows;
    };
    // columns: interpolation, key times, key values, sample time, expected value
    const Case cases[] = {
        {Interpolation::Linear,
         {0, 1},
         {0, 90},
         0.5f,
         45,
         "two keys: the midpoint at the middle (slerp for rotation)"},
        {Interpolation::Smooth,
         {0, 1},
         {0, 90},
         0.5f,
         45,
         "a smooth curve through two keys also meets the midpoint"},
        {Interpolation::Linear, {0, 1, 2}, {0, 80, 0}, 0.5f, 40, "linear follows the straight segment"},
        {Interpolation::Smooth,
         {0, 1, 2},
         {0, 80, 0},
         0.5f,
         50,
         "smooth bulges towards the peak (Catmull-Rom tangent 0 at the peak)"},
        {Interpolation::Smooth, {0, 1, 2}, {0, 80, 0}, 1.0f, 80, "a smooth curve passes through its keys"},
        {Interpolation::Linear, {0.2f, 1}, {10, 90}, 0.0f, 10, "before the first key: the first key's value"},
        {Interpolation::Smooth, {0, 0.6f}, {10, 90}, 1.0f, 90, "after the last key: the last key's value"},
        {Interpolation::Linear, {0.5f}, {30}, 0.9f, 30, "one key holds everywhere"},
    };
    for (const Case& c : cases) {
        engine::ClipTrack track;
        track.interpolation = c.interpolation;
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            const float x = c.xs[i];
            track.position.push_back({c.times[i], {x, 0, 0}});
            track.scale.push_back({c.times[i], {1, x, 1}});
            track.rotation.push_back({c.times[i], Euler(0, x, 0)});
        }
        engine::LocalPose pose;
        track.Sample(c.at, pose);
        EXPECT_NEAR(pose.position.x, c.expected, 1e-3f) << c.shows;
        EXPECT_NEAR(pose.scale.y, c.expected, 1e-3f) << c.shows;
        EXPECT_NEAR(pose.scale.x, 1.0f, 1e-6f) << c.shows;
        // Smooth rotations follow a curve through the quaternions' components, close to but not exactly
        // the curve through the angles.
        EXPECT_NEAR(engine::math::Angle(pose.rotation, Euler(0, c.expected, 0)), 0.0f, 1.0f) << c.shows;
    }
}

TEST(ClipTrackSample, LeavesChannelsItDoesNotKey) {
    engine::ClipTrack track;
    track.position.push_back({0, {1, 2, 3}});
    engine::LocalPose pose;
    pose.rotation = Euler(0, 30, 0);
    pose.scale = {2, 2, 2};
    track.Sample(0.0f, pose);
    EXPECT_EQ(pose.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(pose.scale, glm::vec3(2, 2, 2));
    EXPECT_LT(engine::math::Angle(pose.rotation, Euler(0, 30, 0)), 1e-3f);
}

}  // namespace
