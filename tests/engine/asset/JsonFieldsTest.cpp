#include "engine/asset/JsonFields.h"
#include "engine/asset/LayerNames.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonFieldsTest, MalformedValuesGiveTheFallbackAndAnErrorNamingTheField) {
    using Read = std::function<void(const json& object, PrefabReadContext& context)>;
    const Read readInt = [](const json& o, PrefabReadContext& c) {
        EXPECT_EQ(JsonFields::ReadInt(o, "n", -5, c), -5);
    };
    const Read readFloat = [](const json& o, PrefabReadContext& c) {
        EXPECT_EQ(JsonFields::ReadFloat(o, "n", 4.0f, c), 4.0f);
    };
    const Read readVec3 = [](const json& o, PrefabReadContext& c) {
        EXPECT_EQ(JsonFields::ReadVec3(o, "n", glm::vec3(1.0f), c), glm::vec3(1.0f));
    };
    const Read readLayer = [](const json& o, PrefabReadContext& c) {
        EXPECT_EQ(JsonFields::ReadLayer(o, "n", 3, c), 3);
    };
    const Read readReference = [](const json& o, PrefabReadContext& c) {
        JsonFields::ReadReference(o, "n", c, [](Transform&) {});
    };
    struct Case {
        const char* object;
        Read read;
        const char* expected;  // the one error, or "" for none
    };
    const Case cases[] = {
        // a fraction where a whole number belongs
        {R"({"n": 3.5})", readInt, "A: s/n: expected a whole number"},
        // digits in quotes are text
        {R"({"n": "3"})", readInt, "A: s/n: expected a whole number"},
        // beyond a 32-bit int, even as an unsigned JSON number
        {R"({"n": 18446744073709551615})", readInt,
         "A: s/n: expected a whole number in -2147483648..2147483647, got 18446744073709551615"},
        // beyond what a float holds
        {R"({"n": 1e39})", readFloat, "A: s/n: expected a number"},
        // a flag is not a number
        {R"({"n": true})", readFloat, "A: s/n: expected a number"},
        // four numbers for a vector of three
        {R"({"n": [1, 2, 3, 4]})", readVec3, "A: s/n: expected an array of 3 numbers"},
        // a layer written as a fraction
        {R"({"n": 3.0})", readLayer, "A: s/n: expected a layer number 0..31 or a layer name"},
        // below the first layer
        {R"({"n": -1})", readLayer, "A: s/n: expected a whole number in 0..31, got -1"},
        // a bare path instead of a reference
        {R"({"n": "Body/Hand"})", readReference,
         "A: s/n: expected an object reference {\"ref\": \"path/below/root\"}"},
        // a reference with a stray key
        {R"({"n": {"ref": "Body", "to": "Hand"}})", readReference,
         "A: s/n: expected an object reference {\"ref\": \"path/below/root\"}"},
        // null: no reference, no error
        {R"({"n": null})", readReference, ""},
        // absent: the fallback, no error
        {R"({"m": 1})", readInt, ""},
    };
    for (const Case& c : cases) {
        PrefabReadContext context("A");
        const auto scope = context.Enter("s");
        c.read(json::parse(c.object), context);
        if (*c.expected == '\0') {
            EXPECT_FALSE(context.HasErrors()) << c.object << ": " << context.Errors().front();
        } else {
            ASSERT_EQ(context.Errors().size(), 1u) << c.object;
            EXPECT_EQ(context.Errors().front(), c.expected) << c.object;
        }
    }
}

TEST(JsonFieldsTest, RotationsAreNormalisedAndEulerAnglesFollowTheEngine) {
    PrefabReadContext context("A");
    const json object = json::parse(R"({"q": [0, 0, 0, 2], "e": {"euler": [30, 90, 0]}})");
    const glm::quat fallback = math::Euler(0.0f, 0.0f, 45.0f);

    EXPECT_LT(math::Angle(JsonFields::ReadRotation(object, "q", fallback, context), glm::quat(1, 0, 0, 0)),
              0.01f);
    EXPECT_FLOAT_EQ(glm::length(JsonFields::ReadRotation(object, "q", fallback, context)), 1.0f);
    EXPECT_LT(math::Angle(JsonFields::ReadRotation(object, "e", fallback, context),
                          math::Euler(30.0f, 90.0f, 0.0f)),
              0.01f);
    EXPECT_FALSE(context.HasErrors());
}

TEST(LayerNamesTest, NamesAndNumbersOfTheFixedTable) {
    struct Case {
        const char* name;
        int layer;  // -1: the name is not in the table
    };
    const Case cases[] = {
        {"Default", 0},
        {"Ignore Raycast", 2},     // a name with a space
        {"Road", 14},              // the last named layer
        {"Targetable Object", 9},  // after the unnamed 6 and 7
        {"road", -1},              // names are case-sensitive
        {"", -1},                  // nothing is not a name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerNames::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerNames::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerNames::LayerToName(3), "");   // a gap in the table
    EXPECT_EQ(LayerNames::LayerToName(32), "");  // past the last layer
}

}  // namespace
}  // namespace engine
