/*
 * Feeds JSON to the engine::FromJson overloads for the mesh renderer, camera, light, render and
 * particle settings and checks the structs that come out. Bad input must return false, give a
 * message that starts with the path of the offending field, and leave the struct as it was. Good
 * input must give the right values from each accepted spelling of a colour, a mask or a range. The
 * cases are mostly tables, so a new rule usually needs just one more row. The last test calls the
 * colour parser directly.
 */
#include "engine/render/CameraSettings.h"
#include "engine/render/LightSettings.h"
#include "engine/render/MeshRendererSettings.h"
#include "engine/render/ParticleSystemSettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SettingsReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// A row's type name picks the struct to fill, and its input breaks one rule. Nested fields are
// named by path: in the row with two bursts the first is valid and the second has text for its
// time, so the message must start with bursts[1].time, counting from zero.
TEST(SettingsJson, NamesTheBadFieldAndKeepsTheOldValues) {
    struct Case {
        const char* type;
        const char* input;
        const char* field;  // must appear in the message
    };
    // settings type | JSON | field named in the message
    const Case cases[] = {
        {"MeshRenderer", R"({"primitive": "Cube"})", "primitive"},  // not one of our shapes
        {"MeshRenderer", R"({"size": [1, 2]})", "size"},            // two of three components
        {"MeshRenderer", R"({"size": [-1, 1, 1]})", "size"},        // negative size
        {"MeshRenderer", R"({"segments": 2})", "segments"},         // fewer than a triangle's sides
        {"MeshRenderer", R"({"material": {"colour": "#FFFFFF"}})", "material.colour"},  // typo: unknown field
        {"MeshRenderer", R"({"material": {"color": "#GG0000"}})", "material.color"},    // not hexadecimal
        {"MeshRenderer", R"({"material": {"color": [1, 0, 2]}})", "material.color"},    // component above 1
        {"MeshRenderer", R"({"material": "Red"})", "material"},  // a name where an object goes
        {"Camera", R"({"fieldOfView": 0})", "fieldOfView"},
        {"Camera", R"({"nearClipPlane": 10, "farClipPlane": 5})", "farClipPlane"},  // far before near
        {"Camera", R"({"cullingMask": [0, 32]})", "cullingMask"},                   // no layer 32
        {"Camera", R"({"cullingMask": 8589934592})", "cullingMask"},                // wider than 32 bits
        {"Camera", R"({"clearFlags": "Color"})", "clearFlags"},
        {"Light", R"({"intensity": "bright"})", "intensity"},
        {"Light", R"([1, 2])", "settings"},  // not an object at all
        {"Render", R"({"fogStartDistance": 50, "fogEndDistance": 10})", "fogEndDistance"},
        {"Render", R"({"fog": "yes"})", "fog"},
        {"Particles", R"({"bursts": [{"time": 0, "count": 5}, {"time": "x"}]})", "bursts[1].time"},
        {"Particles", R"({"duration": 2, "bursts": [{"time": 2}]})",
         "bursts[0].time"},                                              // not within the loop
        {"Particles", R"({"startLifetime": [2, 1]})", "startLifetime"},  // min above max
        {"Particles", R"({"maxParticles": 1.5})", "maxParticles"},
    };
    for (const Case& c : cases) {
        // json::parse throws on malformed text, so table inputs must be valid JSON that is wrong
        // only as settings.
        const json input = json::parse(c.input);
        std::string error;
        bool ok = true;
        const std::string type = c.type;
        if (type == "MeshRenderer") {
            engine::MeshRendererSettings settings;
            // A value that is not the default: if a failed read reset the struct instead of
            // leaving it alone, this name would be lost, which checking default values could not
            // reveal.
            settings.mesh = "Keep";
            ok = engine::FromJson(input, settings, error);
            EXPECT_EQ(settings.mesh, "Keep") << c.input;
            EXPECT_EQ(settings.primitive.shape, engine::PrimitiveShape::Box) << c.input;
        } else if (type == "Camera") {
            engine::CameraSettings settings;
            ok = engine::FromJson(input, settings, error);
            // Matters most for the row with near 10 and far 5: the 10 is acceptable on its own and
            // only the far plane is refused, yet the near plane must still be 0.3 afterwards.
            EXPECT_EQ(settings.nearClipPlane, 0.3f) << c.input;
        } else if (type == "Light") {
            engine::LightSettings settings;
            ok = engine::FromJson(input, settings, error);
            EXPECT_EQ(settings.intensity, 1.0f) << c.input;
        } else if (type == "Render") {
            engine::RenderSettings settings;
            ok = engine::FromJson(input, settings, error);
            // The same check for fog: a start of 50 must not be kept when the end of 10 is
            // refused.
            EXPECT_EQ(settings.fogStartDistance, 0.0f) << c.input;
        } else {
            // Any type name not matched above ends up here, so a row for another kind of settings
            // needs its own branch.
            engine::ParticleSystemSettings settings;
            ok = engine::FromJson(input, settings, error);
            EXPECT_TRUE(settings.bursts.empty()) << c.input;
            // With duration 2 and a burst at 2, the burst is refused because its time must be
            // below the duration. The new duration was valid, but it must not stay behind without
            // its bursts.
            EXPECT_EQ(settings.duration, 5.0f) << c.input;
        }
        EXPECT_FALSE(ok) << c.input;
        // Searching backwards from position 0 can only match at the very start, so the message has
        // to begin with the field path, not merely contain it.
        EXPECT_EQ(error.rfind(c.field, 0), 0u) << c.input << " gave: " << error;
    }
}

// A mask may be a number or a list of layers, where layer n sets bit n: [0, 5, 31] gives 0x1 +
// 0x20 + 0x80000000 = 0x80000021. Both -1 and 4294967295 mean all 32 bits. A colour without alpha
// becomes opaque, while the hex alpha 80 gives 128 / 255, about 0.502.
TEST(SettingsJson, ReadsEveryFormOfColourAndMask) {
    struct Case {
        const char* input;
        glm::vec4 fogColor;
        std::uint32_t cullingMask;
    };
    // JSON for a camera's mask and the render settings' fog colour | colour | mask
    const Case cases[] = {
        {R"({"fogColor": "#70D6FF", "cullingMask": -1})",
         {0x70 / 255.0f, 0xD6 / 255.0f, 1.0f, 1.0f},
         0xFFFFFFFFu},
        {R"({"fogColor": "BDECFF80", "cullingMask": 4294967295})",
         {0xBD / 255.0f, 0xEC / 255.0f, 1.0f, 0x80 / 255.0f},
         0xFFFFFFFFu},  // no '#', with alpha
        {R"({"fogColor": [1, 0.5, 0], "cullingMask": [0, 5, 31]})",
         {1, 0.5f, 0, 1},
         0x80000021u},  // opaque array
        {R"({"fogColor": [0, 0, 0, 0], "cullingMask": 0})", {0, 0, 0, 0}, 0u},
    };
    for (const Case& c : cases) {
        const json input = json::parse(c.input);
        engine::RenderSettings render;
        engine::CameraSettings camera;
        std::string error;
        // Each row is split into two objects because the two fields belong to different structs,
        // and a field a struct does not know is an error. Every row must have both keys, since
        // operator[] on a const json must not be given a missing one.
        ASSERT_TRUE(engine::FromJson(json{{"fogColor", input["fogColor"]}}, render, error)) << error;
        ASSERT_TRUE(engine::FromJson(json{{"cullingMask", input["cullingMask"]}}, camera, error)) << error;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(render.fogColor[i], c.fogColor[i], 1e-6f) << c.input;
        }
        EXPECT_EQ(camera.cullingMask, c.cullingMask) << c.input;
    }
}

TEST(SettingsJson, ReadsAFullMeshRendererAndParticleSystem) {
    std::string error;
    engine::MeshRendererSettings renderer;
    ASSERT_TRUE(engine::FromJson(json::parse(R"({
        "primitive": "Capsule", "size": [1, 2, 1], "segments": 8, "castShadows": true,
        "material": {"color": "#FF8000", "texture": "Horse", "lit": false, "transparent": true}
    })"),
                                 renderer, error))
        << error;
    // Box is the default shape, so Capsule shows that the field was really read.
    EXPECT_EQ(renderer.primitive.shape, engine::PrimitiveShape::Capsule);
    EXPECT_EQ(renderer.primitive.size, glm::vec3(1, 2, 1));
    EXPECT_EQ(renderer.primitive.segments, 8);
    EXPECT_TRUE(renderer.castShadows);
    EXPECT_EQ(renderer.material.texture, "Horse");
    EXPECT_FALSE(renderer.material.lit);
    EXPECT_TRUE(renderer.material.transparent);

    engine::ParticleSystemSettings particles;
    // Both bursts start before the duration of 1 ends, as the reader demands; moving one to 1 or
    // later would make this input fail.
    ASSERT_TRUE(engine::FromJson(json::parse(R"({
        "duration": 1, "looping": false, "startSpeed": 3, "startSize": [0.2, 0.4],
        "bursts": [{"time": 0, "count": 12}, {"time": 0.5, "count": 4}], "gravityModifier": 0.5
    })"),
                                 particles, error))
        << error;
    EXPECT_EQ(particles.startSpeed, glm::vec2(3.0f)) << "a single number is a constant range";
    EXPECT_EQ(particles.startSize, glm::vec2(0.2f, 0.4f));
    // Fatal on a mismatch, because the next line indexes the second burst.
    ASSERT_EQ(particles.bursts.size(), 2u);
    EXPECT_EQ(particles.bursts[1].count, 4);
    EXPECT_FALSE(particles.looping);
}

TEST(SettingsJson, ParsesHtmlColoursStrictly) {
    // Starts at a grey that none of the inputs spell, so a partial write shows. "#12345G" begins
    // with good digits and fails only at the last one; a parser that stored channels as it went
    // would already have changed red to 0x12 / 255, about 0.07.
    glm::vec4 color(0.5f);
    EXPECT_FALSE(engine::SettingsReader::ParseHtmlColor("#FFF", color)) << "short forms are not accepted";
    EXPECT_FALSE(engine::SettingsReader::ParseHtmlColor("#12345G", color));
    EXPECT_FALSE(engine::SettingsReader::ParseHtmlColor("", color));
    EXPECT_EQ(color, glm::vec4(0.5f)) << "a failed parse leaves the colour alone";
    ASSERT_TRUE(engine::SettingsReader::ParseHtmlColor("#70d6ff", color)) << "lower case";
    EXPECT_NEAR(color.g, 0xD6 / 255.0f, 1e-6f);
}

}  // namespace
