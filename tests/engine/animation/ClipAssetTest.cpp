#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipAsset.h"
#include "engine/animation/LocalPose.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ClipAsset;

// A valid clip with one placeholder, "@", replaced by the fields under test.
std::string Clip(const std::string& fields) {
    std::string text = R"({"format": "tervane-clip", "version": 1, "length": 1)";
    if (!fields.empty()) {
        text.append(", ").append(fields);
    }
    text.append("}");
    return text;
}

TEST(ClipAssetParse, ErrorsNameTheAssetAndTheFieldPath) {
    struct Case {
        std::string text;
        const char* expected;  // text the error must contain
    };
    // columns: asset text, expected part of the message
    const Case cases[] = {
        // broken JSON reports where the syntax broke
        {R"({"format": "tervane-clip",)", "line 1"},
        // another kind of document
        {R"({"format": "tervane-prefab", "version": 1, "length": 1})", "field 'format'"},
        // a version this build cannot read
        {R"({"format": "tervane-clip", "version": 2, "length": 1})", "field 'version': must be 1"},
        // a required field left out
        {R"({"format": "tervane-clip", "version": 1})", "field 'length': is required"},
        // a misspelt field is not silently ignored
        {Clip(R"("lop": true)"), "field 'lop': is not a known field"},
        // a loop needs a length to wrap at
        {R"({"format": "tervane-clip", "version": 1, "length": 0, "loop": true})", "field 'length'"},
        // wrong JSON type
        {Clip(R"("loop": "yes")"), "field 'loop': must be true or false, not string"},
        // a track must say which node it animates
        {Clip(R"("tracks": [{"position": [{"time": 0, "value": [0, 0, 0]}]}])"), "field 'tracks[0].path'"},
        // a track that animates nothing
        {Clip(R"("tracks": [{"path": "Body"}])"), "field 'tracks[0]': needs at least one of"},
        // two tracks for one node
        {Clip(R"("tracks": [{"path": "Body", "scale": [{"time": 0, "value": [1, 1, 1]}]},
                            {"path": "Body", "scale": [{"time": 0, "value": [1, 1, 1]}]}])"),
         "field 'tracks[1].path'"},
        // an empty channel
        {Clip(R"("tracks": [{"path": "Body", "position": []}])"), "field 'tracks[0].position': must hold"},
        // keys out of order
        {Clip(R"("tracks": [{"path": "Body", "position": [{"time": 0.5, "value": [0, 0, 0]},
                                                          {"time": 0.5, "value": [1, 0, 0]}]}])"),
         "field 'tracks[0].position[1].time': must be later"},
        // a key past the clip's end
        {Clip(R"("tracks": [{"path": "Body", "scale": [{"time": 1.5, "value": [1, 1, 1]}]}])"),
         "field 'tracks[0].scale[0].time': must lie within the clip"},
        // a vector of the wrong size
        {Clip(R"("tracks": [{"path": "Body", "scale": [{"time": 0, "value": [1, 1]}]}])"),
         "field 'tracks[0].scale[0].value': must be an array of 3 numbers"},
        // a misspelt key field
        {Clip(R"("tracks": [{"path": "Body", "scale": [{"time": 0, "valeu": [1, 1, 1]}]}])"),
         "field 'tracks[0].scale[0].value': is required"},
        // a rotation key must choose one form
        {Clip(R"("tracks": [{"path": "Body", "rotation": [{"time": 0, "euler": [0, 0, 0],
                                                          "quaternion": [0, 0, 0, 1]}]}])"),
         "field 'tracks[0].rotation[0]': needs exactly one of"},
        // a zero quaternion names no rotation
        {Clip(R"("tracks": [{"path": "Body", "rotation": [{"time": 0, "quaternion": [0, 0, 0, 0]}]}])"),
         "field 'tracks[0].rotation[0].quaternion': must not be zero"},
        // an unknown interpolation
        {Clip(
             R"("tracks": [{"path": "Body", "interpolation": "cubic", "scale": [{"time": 0, "value": [1, 1, 1]}]}])"),
         "field 'tracks[0].interpolation'"},
        // an event that calls nothing
        {Clip(R"("events": [{"time": 0.4, "function": ""}])"),
         "field 'events[0].function': must not be empty"},
        // an event past the clip's end could never fire
        {Clip(R"("events": [{"time": 2, "function": "ThrowOffEnemy"}])"), "field 'events[0].time'"},
    };
    for (const Case& c : cases) {
        const auto result = ClipAsset::Parse(c.text, "Rider/Test");
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.error.rfind("Rider/Test: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(ClipAssetParse, ReadsAClipFileWithEveryKindOfKey) {
    const auto result =
        ClipAsset::Load(TERVANE_TEST_FIXTURES "/animation/RiderThrowOff.json", "Rider/ThrowOff");
    ASSERT_TRUE(result.Ok()) << result.error;
    const engine::AnimationClip& clip = **result.value;
    EXPECT_EQ(clip.name, "RiderThrowOff");
    EXPECT_FLOAT_EQ(clip.length, 0.8f);
    EXPECT_FALSE(clip.loop);
    ASSERT_EQ(clip.tracks.size(), 2u);
    EXPECT_EQ(clip.tracks[0].interpolation, engine::Interpolation::Smooth);
    // Events come out in time order whatever order the file lists them in.
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].function, "ThrowOffEnemy");
    EXPECT_EQ(clip.events[1].function, "SetIdle");

    // Euler keys are degrees; quaternion keys are x, y, z, w.
    engine::LocalPose pose;
    clip.tracks[0].Sample(0.3f, pose);
    EXPECT_LT(engine::math::Angle(pose.rotation, engine::math::Euler(-120, 0, 0)), 0.01f);
    clip.tracks[0].Sample(0.5f, pose);
    EXPECT_LT(engine::math::Angle(pose.rotation, engine::math::AngleAxis(60, {1, 0, 0})), 0.01f);
}

TEST(ClipAssetParse, DefaultsAndFileFailures) {
    const auto minimal = ClipAsset::Parse(Clip(""), "Horse/Idle");
    ASSERT_TRUE(minimal.Ok()) << minimal.error;
    EXPECT_EQ((*minimal.value)->name, "Horse/Idle");  // the asset name stands in for a missing name
    EXPECT_FALSE((*minimal.value)->loop);

    const auto missing = ClipAsset::Load("/nonexistent/Clip.json", "Horse/Run");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("/nonexistent/Clip.json"), std::string::npos) << missing.error;
}

TEST(ClipAssetParse, QuaternionKeysTurnTheShortWayWhateverTheirSign) {
    // The second key is 20 degrees about Y written as -q; interpolating the components as written
    // would swing the long way round, through 190 degrees.
    const auto result = ClipAsset::Parse(Clip(R"("tracks": [{"path": "Body", "interpolation": "smooth",
        "rotation": [{"time": 0, "quaternion": [0, 0, 0, 1]},
                     {"time": 1, "quaternion": [0, -0.17364818, 0, -0.98480775]}]}])"),
                                         "Rider/Turn");
    ASSERT_TRUE(result.Ok()) << result.error;
    engine::LocalPose pose;
    (*result.value)->tracks[0].Sample(0.5f, pose);
    EXPECT_LT(engine::math::Angle(pose.rotation, engine::math::Euler(0, 10, 0)), 0.1f);
}

}  // namespace
