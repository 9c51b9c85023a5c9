#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Ease;
using engine::EvaluateEase;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    struct Case {
        Ease ease;
        const char* name;
    };
    // One row per ease; each must map 0 to 0 and 1 to 1 exactly (a finished tween lands exactly
    // on its end value), and come close to those ends just inside them (a formula that is only
    // right because of the exact ends would not).
    const Case cases[] = {
        {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
        {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1e-4f), 0.0f, 2e-3f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f - 1e-4f), 1.0f, 2e-3f);
        // Progress outside [0, 1] is clamped rather than extrapolated.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
        EXPECT_EQ(EvaluateEase(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, CurvesHaveTheirUsualShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        // In-out curves run the In curve at double speed, then the Out curve.
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        // Back curves pull back below 0 or overshoot past 1 by about 9 %.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        // Elastic curves oscillate around their ends, decaying towards the other end.
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InOutElastic, 0.75f, 0.9880306f},
        // OutBounce first hits 1 after 1/2.75 of the way, then bounces up again.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
