/*
 * Checks how camera settings are read from JSON, for the virtual camera and for the brain. A
 * successful read fills the settings object. A failed one returns false, describes the problem
 * with the path of the field, and leaves the object as it was. The tests parse the text first, so
 * what is checked is the meaning of the values and not the JSON syntax.
 */
#include "engine/camera/CameraBrainSettings.h"
#include "engine/camera/VirtualCameraSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using engine::CameraBrainSettings;
using engine::VirtualCameraSettings;
using nlohmann::json;
using ::testing::HasSubstr;

TEST(CameraSettingsJson, ReadsEveryFieldAndKeepsDefaultsForAbsentOnes) {
    VirtualCameraSettings camera;
    std::string error;
    ASSERT_TRUE(VirtualCameraSettings::FromJson(json::parse(R"({
        "priority": 20, "fieldOfView": 90,
        "framingBody": {"cameraDistance": 12, "offset": [0, 1.5, 0], "damping": [0.5, 0.5, 1]},
        "aimDamping": 0.25, "enabled": false})"),
                                                camera, error))
        << error;
    EXPECT_EQ(camera.Priority, 20);
    EXPECT_EQ(camera.FieldOfView, 90.0f);
    EXPECT_EQ(camera.NearClipPlane, 0.3f) << "absent: the default";
    // The body is optional and is dereferenced below, so the test has to stop here if it was not
    // created.
    ASSERT_TRUE(camera.FramingBody.has_value());
    EXPECT_EQ(camera.FramingBody->CameraDistance, 12.0f);
    EXPECT_EQ(camera.FramingBody->Offset, glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(camera.FramingBody->Damping, glm::vec3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(camera.AimDamping, 0.25f);
    EXPECT_FALSE(camera.Enabled);

    // Reads into the same object on purpose: it holds a body from the first read, so an empty one
    // afterwards shows that null removed it.
    ASSERT_TRUE(VirtualCameraSettings::FromJson(json::parse(R"({"framingBody": null})"), camera, error));
    EXPECT_FALSE(camera.FramingBody.has_value()) << "null takes the body away";

    CameraBrainSettings brain;
    ASSERT_TRUE(CameraBrainSettings::FromJson(json::parse(R"({"defaultBlend": 0.5, "cullingMask": [0, 5]})"),
                                              brain, error))
        << error;
    EXPECT_EQ(brain.DefaultBlend, 0.5f);
    // Each array element is a layer number that sets one bit: layer 0 gives 0x1 and layer 5 gives
    // 0x20, together 0x21.
    EXPECT_EQ(brain.CullingMask.Bits(), 0x21u);
    // The mask is 0x21 at this point, so finding all layers set cannot be a leftover default.
    ASSERT_TRUE(CameraBrainSettings::FromJson(json::parse(R"({"cullingMask": -1})"), brain, error));
    EXPECT_EQ(brain.CullingMask, engine::LayerMask::Everything()) << "the signed spelling of all bits";
}

TEST(CameraSettingsJson, BadInputNamesTheFieldAndChangesNothing) {
    // Shared by both tables below. Nested fields are named with a dot, and array elements are
    // counted from zero, so element 1 is the second one.
    struct Case {
        const char* text;
        const char* message;  // a part of the error
    };
    // Columns: the virtual camera's JSON, what the error must say.
    const Case cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"priority": 1.5})", "field 'priority': expected an integer"},
        {R"({"priority": 3000000000})", "field 'priority': 3000000000 does not fit"},
        {R"({"fieldOfView": "wide"})", "field 'fieldOfView': expected a number, got string \"wide\""},
        {R"({"fieldOfView": 0})", "field 'fieldOfView': 0 is below the minimum 1"},
        {R"({"fieldOfView": 200})", "field 'fieldOfView': 200 is above the maximum 179"},
        {R"({"nearClipPlane": 5, "farClipPlane": 2})",
         "field 'farClipPlane': 2 is not beyond the near clip plane"},
        {R"({"framingBody": 3})", "field 'framingBody': expected an object"},
        {R"({"framingBody": {"cameraDistance": -1}})",
         "field 'framingBody.cameraDistance': -1 is below the minimum 0"},
        {R"({"framingBody": {"damping": [1, 1]}})", "field 'framingBody.damping': expected an array of 3"},
        {R"({"framingBody": {"damping": [1, -2, 1]}})", "'framingBody.damping': element 1 (-2) is below"},
        {R"({"framingBody": {"offset": [0, true, 0]}})", "field 'framingBody.offset': element 1 is boolean"},
        {R"({"framingBody": {"distance": 4}})", "unknown field 'framingBody.distance'"},
        {R"({"enabled": 1})", "field 'enabled': expected true or false"},
        {R"({"fieldOfVeiw": 60})", "unknown field 'fieldOfVeiw'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VirtualCameraSettings settings;
        // A marker value that no row supplies. If a failed read reset the object or wrote part of
        // the input, the 7 would be gone.
        settings.Priority = 7;
        std::string error;
        EXPECT_FALSE(VirtualCameraSettings::FromJson(json::parse(c.text), settings, error));
        // Looks for a part of the message only, so wording around it may change without breaking
        // the row.
        EXPECT_THAT(error, HasSubstr(c.message));
        EXPECT_EQ(settings.Priority, 7);
        // Matters most for rows that fail inside the body, such as the distance of -1: a half-read
        // body must not be left behind.
        EXPECT_FALSE(settings.FramingBody.has_value());
    }

    // Columns: the brain's JSON, what the error must say.
    const Case brainCases[] = {
        {R"({"defaultBlend": -0.1})", "field 'defaultBlend': -0.1 is below the minimum 0"},
        {R"({"cullingMask": 4294967296})", "field 'cullingMask': 4294967296 does not fit 32 bits"},
        {R"({"cullingMask": [2, 32]})", "field 'cullingMask': element 1 is number 32, not a layer"},
        {R"({"cullingMask": "Default"})", "field 'cullingMask': expected a bit mask or an array of layers"},
    };
    for (const Case& c : brainCases) {
        SCOPED_TRACE(c.text);
        CameraBrainSettings settings;
        std::string error;
        // The limits sit right at the edge of the mask: 4294967296 is 2 to the power of 32, one
        // more than 32 bits can hold, and layer numbers end at 31.
        EXPECT_FALSE(CameraBrainSettings::FromJson(json::parse(c.text), settings, error));
        EXPECT_THAT(error, HasSubstr(c.message));
        // The object was freshly made, so these two checks also fix the defaults: all layers and a
        // blend of 2.
        EXPECT_EQ(settings.CullingMask, engine::LayerMask::Everything());
        EXPECT_EQ(settings.DefaultBlend, 2.0f);
    }
}

}  // namespace
