/*
 * Renders small scenes into a hidden window and judges them by the pixels read back and the frame
 * counters. Each test fills the fixture's world through the helpers, renders with `RenderFrame` or
 * `RenderCameras`, and then samples points whose colour is known in advance. The order matters: a
 * reading shows the frame drawn last, so a value to be compared later is taken before the next
 * render. Tests that go through a table replace the world for each row but keep the renderer, so
 * render settings carry over from row to row.
 */
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/GlFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tervane::test::Bytes;
using tervane::test::Luma;
using tervane::test::Near;

// In bytes this is (51, 102, 153). It differs clearly from the colours of the shapes, so a pixel
// of bare background cannot pass for a drawn object.
const glm::vec4 Clear{0.2f, 0.4f, 0.6f, 1.0f};
const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

class RenderFrame : public tervane::test::GlFixture {
protected:
    // A solid-colour camera at `position` looking at `target`.
    engine::Camera* AddCamera(const glm::vec3& position, const glm::vec3& target = glm::vec3(0.0f)) {
        engine::GameObject* object = m_World->CreateGameObject("Camera");
        object->GetTransform()->SetPosition(position);
        const glm::vec3 forward = target - position;
        // Looking straight up or down, the usual up vector would be parallel to the view and leave
        // the roll undefined, so +Z takes its place within about 8 degrees of the vertical. From
        // (0, 5, 0) to the origin, forward is (0, -5, 0), and 5 > 0.99 * 5 picks +Z.
        const glm::vec3 up =
            std::abs(forward.y) > 0.99f * glm::length(forward) ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        object->GetTransform()->SetRotation(engine::math::LookRotation(forward, up));
        engine::CameraSettings settings;
        settings.clearFlags = engine::CameraClearFlags::SolidColor;
        settings.backgroundColor = Clear;
        return object->AddComponent<engine::Camera>(settings);
    }

    // Shapes are unlit unless asked otherwise, so their pixels should have the material colour
    // itself and can be compared closely without working out any lighting.
    engine::MeshRenderer* AddShape(const std::string& name, const glm::vec3& position,
                                   engine::PrimitiveShape shape, const glm::vec4& color, bool lit = false) {
        engine::GameObject* object = m_World->CreateGameObject(name);
        object->GetTransform()->SetPosition(position);
        engine::MeshRendererSettings settings;
        settings.primitive.shape = shape;
        settings.material.color = color;
        settings.material.lit = lit;
        return object->AddComponent<engine::MeshRenderer>(settings);
    }

    // `direction` is the way the light travels, not where it comes from: (0, 0, 1) lights faces
    // whose normal points towards -Z.
    void AddSun(const glm::vec3& direction, float intensity = 1.0f) {
        engine::GameObject* object = m_World->CreateGameObject("Sun");
        object->GetTransform()->SetRotation(engine::math::LookRotation(direction));
        engine::LightSettings settings;
        settings.color = glm::vec4(1.0f);
        settings.intensity = intensity;
        object->AddComponent<engine::Light>(settings);
    }

    // Each call reads back the whole picture to return the pixel at (45, 80), as it stands after
    // the latest render.
    glm::u8vec4 Centre() const { return Capture().At(Width / 2, Height / 2); }
};

TEST_F(RenderFrame, ClearsToTheBackgroundAndLightsARedBox) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    AddShape("Box", {0, 0, 0}, engine::PrimitiveShape::Box, Red, true);
    AddSun({0.3f, -0.5f, 1.0f});
    m_Renderer->RenderFrame(*m_World, *camera);

    const engine::Image picture = Capture();
    // Two opposite corners show that the box leaves the background visible, and that its red does
    // not come from a wrong clear.
    EXPECT_TRUE(Near(picture.At(0, 0), Bytes(Clear), 1)) << picture.At(0, 0);
    EXPECT_TRUE(Near(picture.At(Width - 1, Height - 1), Bytes(Clear), 1))
        << picture.At(Width - 1, Height - 1);
    const glm::u8vec4 centre = picture.At(Width / 2, Height / 2);
    // The limits are loose because the red depends on the angle of the sun and the ambient light;
    // green and blue must stay low because the material reflects neither.
    EXPECT_GT(centre.r, 150) << centre;
    EXPECT_LT(centre.g, 30) << centre;
    EXPECT_LT(centre.b, 30) << centre;
    EXPECT_EQ(m_Renderer->GetFrameStats().meshesDrawn, 1);
}

TEST_F(RenderFrame, LightsOnlyFacesTurnedTowardsTheSun) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    AddShape("Box", {0, 0, 0}, engine::PrimitiveShape::Box, glm::vec4(1.0f), true);
    m_Renderer->GetRenderSettings().ambientColor = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);

    // The visible face has the normal (0, 0, -1) and meets this light head on, so it should come
    // close to full white.
    AddSun({0, 0, 1});  // shining from behind the camera onto the face it sees
    m_Renderer->RenderFrame(*m_World, *camera);
    const float lit = Luma(Centre());

    // The existing sun is turned round rather than a second one added, since the first would go on
    // lighting the face. What remains is the ambient share, 0.2 * 255 = 51.
    m_World->FindObjectOfType<engine::Light>()->GetTransform()->SetRotation(
        engine::math::LookRotation({0, 0, -1}));
    m_Renderer->RenderFrame(*m_World, *camera);
    const float away = Luma(Centre());

    EXPECT_GT(lit, 240.0f);
    EXPECT_NEAR(away, 0.2f * 255.0f, 2.0f) << "a face turned away gets only the ambient light";
}

TEST_F(RenderFrame, CullsBackFacesUnlessDoubleSided) {
    struct Case {
        float cameraHeight;
        bool doubleSided;
        bool drawn;
    };
    // camera height over a plane on y = 0 | double-sided | plane drawn
    const Case cases[] = {
        {5.0f, false, true},    // a plane seen from above, the side it faces
        {-5.0f, false, false},  // from below only its back shows, which is culled
        {-5.0f, true, true},    // unless the material is double-sided
    };
    for (const Case& c : cases) {
        // A new world drops the previous row's camera and plane, which would otherwise still be
        // there to be drawn. The pointers below belong to this row alone.
        m_World = std::make_unique<engine::World>();
        engine::Camera* camera = AddCamera({0, c.cameraHeight, 0});
        engine::MeshRenderer* plane = AddShape("Ground", {0, 0, 0}, engine::PrimitiveShape::Plane, Red);
        // The material is copied, changed in one field and set again, so that the plane keeps its
        // red colour.
        engine::MaterialSettings material = plane->GetMaterial();
        material.doubleSided = c.doubleSided;
        plane->SetMaterial(material);
        m_Renderer->RenderFrame(*m_World, *camera);
        EXPECT_EQ(Near(Centre(), Bytes(Red)), c.drawn)
            << "camera at y " << c.cameraHeight << ": " << Centre();
    }
}

TEST_F(RenderFrame, ShowsWhatIsToTheRightOnTheRight) {
    // Our left-handed view: a camera looking along +Z has +X on its right and +Y up.
    engine::Camera* camera = AddCamera({0, 0, -6});
    AddShape("Right", {1.5f, 0, 0}, engine::PrimitiveShape::Box, Red);
    AddShape("Up", {0, 2.5f, 0}, engine::PrimitiveShape::Box, glm::vec4(0, 1, 0, 1));
    m_Renderer->RenderFrame(*m_World, *camera);
    const engine::Image picture = Capture();
    const glm::vec3 right = camera->WorldToViewportPoint({1.5f, 0, 0}, float(Width) / float(Height));
    const glm::vec3 up = camera->WorldToViewportPoint({0, 2.5f, 0}, float(Width) / float(Height));
    // The camera's own projection picks the pixels to sample, so a mirrored camera and a mirrored
    // renderer would agree with each other. These two checks tie the points to the right and upper
    // halves first.
    ASSERT_GT(right.x, 0.5f);
    ASSERT_GT(up.y, 0.5f);
    // Viewport y counts up from the bottom while picture rows count down from the top: y = 0.75
    // gives row 0.25 * 160 = 40.
    const auto pixelOf = [&picture](const glm::vec3& viewport) {
        return picture.At(int(viewport.x * Width), int((1.0f - viewport.y) * Height));
    };
    EXPECT_TRUE(Near(pixelOf(right), Bytes(Red))) << pixelOf(right);
    EXPECT_TRUE(Near(pixelOf(up), Bytes(glm::vec4(0, 1, 0, 1)))) << pixelOf(up);
}

TEST_F(RenderFrame, SkyIsLighterOverheadThanBelowTheHorizon) {
    // The camera and its target are both at height 1, so the view is level and the horizon falls
    // on the middle row.
    engine::Camera* camera = AddCamera({0, 1, 0}, {0, 1, 10});
    camera->SetClearFlags(engine::CameraClearFlags::Skybox);
    m_Renderer->RenderFrame(*m_World, *camera);
    const engine::Image picture = Capture();
    const glm::u8vec4 top = picture.At(Width / 2, 0);
    const glm::u8vec4 horizon = picture.At(Width / 2, Height / 2);
    const glm::u8vec4 bottom = picture.At(Width / 2, Height - 1);
    EXPECT_GT(Luma(top), Luma(bottom) + 40.0f) << top << " over " << bottom;
    EXPECT_GT(top.b, top.r) << "the sky is blue: " << top;
    EXPECT_TRUE(Near(horizon, Bytes(m_Renderer->GetRenderSettings().skyHorizonColor), 6)) << horizon;

    // The same scene is rendered again with only the fog settings changed, so any change of colour
    // at the horizon is due to the fog.
    m_Renderer->GetRenderSettings().fog = true;
    m_Renderer->GetRenderSettings().fogColor = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_TRUE(Near(Centre(), Bytes(glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)), 6))
        << "with fog the horizon takes the fog colour: " << Centre();
}

TEST_F(RenderFrame, TheSkyShowsOnlyWhereNothingOpaqueStands) {
    engine::Camera* camera = AddCamera({0, 1, -4}, {0, 1, 0});
    camera->SetClearFlags(engine::CameraClearFlags::Skybox);
    AddShape("Box", {0, 1, 0}, engine::PrimitiveShape::Box, Red);
    m_Renderer->RenderFrame(*m_World, *camera);
    const engine::Image picture = Capture();
    // The box has to win over the sky at the centre, while the pixel in the top row shows that the
    // sky was drawn at all and did not simply lose everywhere.
    EXPECT_TRUE(Near(picture.At(Width / 2, Height / 2), Bytes(Red))) << picture.At(Width / 2, Height / 2);
    const glm::u8vec4 top = picture.At(Width / 2, 0);
    EXPECT_GT(top.b, top.r) << "sky above the box: " << top;
}

TEST_F(RenderFrame, DrawsPropsOfOneShapeInOneCallEachInItsOwnSizeAndColour) {
    engine::Camera* camera = AddCamera({0, 0, -10});
    struct Prop {
        float x;
        glm::vec3 size;
        glm::vec4 color;
    };
    // where the box stands | its size | its colour
    const Prop props[] = {
        {-2.5f, {1, 1, 1}, Red},
        {0.0f, {1, 3, 1}, glm::vec4(0, 1, 0, 1)},  // tall: the same unit box, stretched
        {2.5f, {2, 2, 1}, glm::vec4(0, 0, 1, 1)},
    };
    // The sizes go into the primitive settings and not into the transform. The boxes can therefore
    // share one unit mesh, with the stretch and the colour supplied for each prop.
    for (const Prop& prop : props) {
        engine::MeshRendererSettings settings;
        settings.primitive.size = prop.size;
        settings.material.color = prop.color;
        settings.material.lit = false;
        engine::GameObject* object = m_World->CreateGameObject("Prop");
        object->GetTransform()->SetPosition({prop.x, 0, 0});
        object->AddComponent<engine::MeshRenderer>(settings);
    }
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_EQ(m_Renderer->GetFrameStats().meshesDrawn, 3);
    // Three meshes in a single call is the point of the test: a separate mesh or draw per size or
    // colour would raise this to 3, even if the picture looked right.
    EXPECT_EQ(m_Renderer->GetFrameStats().drawCalls, 1);

    const engine::Image picture = Capture();
    const float aspect = float(Width) / float(Height);
    // The aspect has to be that of the window, 90 / 160, or the computed pixel would miss the
    // point on screen.
    const auto pixelAt = [&](const glm::vec3& world) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(world, aspect);
        return picture.At(int(viewport.x * Width), int((1.0f - viewport.y) * Height));
    };
    for (const Prop& prop : props) {
        // Just inside its top edge, then just above it.
        const float top = prop.size.y * 0.5f;
        // For the tall box, `top` is 1.5, so the samples lie at heights 1.4 and 1.6. Both are
        // taken at z = -0.5, the plane of the front face, because perspective would shift a point
        // at another depth past the edge.
        EXPECT_TRUE(Near(pixelAt({prop.x, top - 0.1f, -0.5f}), Bytes(prop.color)))
            << "inside the box at " << prop.x << ": " << pixelAt({prop.x, top - 0.1f, -0.5f});
        EXPECT_TRUE(Near(pixelAt({prop.x, top + 0.1f, -0.5f}), Bytes(Clear)))
            << "above the box at " << prop.x << ": " << pixelAt({prop.x, top + 0.1f, -0.5f});
    }
}

TEST_F(RenderFrame, FogTintsFarObjectsTowardTheFogColour) {
    const glm::vec4 fogColor{0.0f, 0.0f, 1.0f, 1.0f};
    // This is a reference to the renderer's own settings, so later changes to `fog` take effect
    // directly, and it stays valid when the world is replaced.
    engine::RenderSettings& settings = m_Renderer->GetRenderSettings();
    settings.fogColor = fogColor;
    settings.fogStartDistance = 5.0f;
    settings.fogEndDistance = 45.0f;
    struct Case {
        float distance;
        bool fog;
        float blueMin, blueMax;  // share of fog in the pixel, 0..255
    };
    // distance of a red box | fog on | expected blue channel range
    const Case cases[] = {
        {3.0f, true, 0, 2},       // nearer than the fog start: untouched
        {25.0f, true, 120, 135},  // half-way through the fog: half tinted
        {60.0f, true, 253, 255},  // beyond the end: all fog
        {60.0f, false, 0, 2},     // fog off: as red as ever
    };
    // The share of fog rises linearly between the start and the end distance: at 25 it is (25 - 5)
    // / (45 - 5) = 0.5, or about 128 in blue. At 3 and at 60 it is held at 0 and 1.
    for (const Case& c : cases) {
        m_World = std::make_unique<engine::World>();
        engine::Camera* camera = AddCamera({0, 0, -c.distance});
        // Scale keeps the box about the same size on screen at any distance; the front face sits on z = -0.5
        // * scale.
        const float scale = c.distance / 3.0f;
        // Moving the centre back by half the scale puts the front face on z = 0, so its distance
        // from the camera is exactly the row's. At 25 the scale is 8.33 and the centre lies at z =
        // 4.17.
        AddShape("Box", {0, 0, 0.5f * scale}, engine::PrimitiveShape::Box, Red)
            ->GetTransform()
            ->SetLocalScale(glm::vec3(scale));
        settings.fog = c.fog;
        m_Renderer->RenderFrame(*m_World, *camera);
        const glm::u8vec4 centre = Centre();
        EXPECT_GE(centre.b, c.blueMin) << "at " << c.distance << ": " << centre;
        EXPECT_LE(centre.b, c.blueMax) << "at " << c.distance << ": " << centre;
        // Red loses what blue gains in a linear mix, so their sum stays at 255. A sum that is off
        // would mean that something else, such as the background, got into the pixel.
        EXPECT_NEAR(int(centre.r) + int(centre.b), 255, 3) << "a mix of red and fog: " << centre;
    }
}

TEST_F(RenderFrame, FogsALargeFaceByEachPixelsDistance) {
    // The ground is one quad whose corners are all deep in the fog; the ground near the camera is not.
    engine::RenderSettings& settings = m_Renderer->GetRenderSettings();
    settings.fog = true;
    settings.fogColor = glm::vec4(0, 0, 1, 1);
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 60.0f;
    // The view's centre meets the ground at (0, 0, 2), about 2.8 units from the camera and well
    // before the fog starts at 10. Fog worked out at the corners and spread across the face would
    // tint this point as well.
    engine::Camera* camera = AddCamera({0, 2, 0}, {0, 0, 2});
    AddShape("Ground", {0, 0, 0}, engine::PrimitiveShape::Plane, Red)
        ->GetTransform()
        ->SetLocalScale(glm::vec3(400.0f));
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_TRUE(Near(Centre(), Bytes(Red))) << Centre();
}

TEST_F(RenderFrame, DrawsOnlyActiveEnabledRenderersOnLayersTheCameraSees) {
    // The mask holds one bit per layer: `1u << 8` keeps layer 8 alone, its complement keeps all
    // the others, and 0x7FFFFFFF leaves out layer 31, which goes wrong if the mask is handled as a
    // signed number.
    struct Case {
        int layer;
        std::uint32_t mask;
        bool active;
        bool enabled;
        bool drawn;
    };
    // object layer | camera culling mask | object active | renderer enabled | drawn
    const Case cases[] = {
        {0, 0xFFFFFFFFu, true, true, true},    // the default: everything on every layer
        {8, ~(1u << 8), true, true, false},    // its layer is masked out
        {8, 1u << 8, true, true, true},        // only its layer is in the mask
        {31, 0x7FFFFFFFu, true, true, false},  // the top bit counts as a layer too
        {0, 0xFFFFFFFFu, false, true, false},  // inactive object
        {0, 0xFFFFFFFFu, true, false, false},  // disabled renderer
    };
    for (const Case& c : cases) {
        m_World = std::make_unique<engine::World>();
        engine::Camera* camera = AddCamera({0, 0, -4});
        camera->SetCullingMask(c.mask);
        engine::MeshRenderer* box = AddShape("Box", {0, 0, 0}, engine::PrimitiveShape::Box, Red);
        box->GetGameObject()->SetLayer(c.layer);
        box->GetGameObject()->SetActive(c.active);
        box->SetEnabled(c.enabled);
        m_Renderer->RenderFrame(*m_World, *camera);
        EXPECT_EQ(Near(Centre(), Bytes(Red)), c.drawn)
            << "layer " << c.layer << " mask " << std::hex << c.mask;
        // The counter is checked as well as the pixel, because a skipped object must not reach
        // drawing at all; one that was drawn but could not be seen would still be counted.
        EXPECT_EQ(m_Renderer->GetFrameStats().meshesDrawn, c.drawn ? 1 : 0);
    }
}

TEST_F(RenderFrame, CullsWhatIsOutsideTheView) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    AddShape("Seen", {0, 0, 0}, engine::PrimitiveShape::Box, Red);
    // The camera stands at z = -4 and looks along +Z, so this box is six units behind it. The next
    // one lies 50 units to the side at a depth of 4, far outside the view.
    AddShape("Behind", {0, 0, -10}, engine::PrimitiveShape::Box, Red);
    AddShape("FarLeft", {-50, 0, 0}, engine::PrimitiveShape::Box, Red);
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_EQ(m_Renderer->GetFrameStats().meshesDrawn, 1);
    // Drawn and culled meshes are counted separately and add up to the three in the scene.
    EXPECT_EQ(m_Renderer->GetFrameStats().meshesCulled, 2);
}

TEST_F(RenderFrame, BlendsTransparentObjectsOverOpaqueOnesWhateverTheirOrder) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    // Created first and nearest the camera: it must still be drawn after the box behind it.
    engine::MeshRenderer* glass =
        AddShape("Glass", {0, 0, -1}, engine::PrimitiveShape::Quad, glm::vec4(0, 0, 1, 0.5f));
    // An alpha of 0.5 is not enough by itself here; the material is also marked transparent, which
    // asks for blending over what lies behind.
    engine::MaterialSettings material = glass->GetMaterial();
    material.transparent = true;
    glass->SetMaterial(material);
    AddShape("Box", {0, 0, 0}, engine::PrimitiveShape::Box, Red);
    m_Renderer->RenderFrame(*m_World, *camera);
    const glm::u8vec4 centre = Centre();
    // Half of red plus half of blue gives about 128 in each. Blended over the background instead,
    // blue would come to 0.5 * 255 + 0.5 * 153 = 204, so a wrong order shows.
    EXPECT_NEAR(centre.r, 128, 3) << centre;
    EXPECT_NEAR(centre.b, 128, 3) << centre;
}

TEST_F(RenderFrame, CastsABlobShadowThatFadesWithHeight) {
    // Looking down at 45 degrees, the ground right under the ball stays in view beside it.
    engine::Camera* camera = AddCamera({0, 10, -10});
    engine::MeshRenderer* ground =
        AddShape("Ground", {0, 0, 0}, engine::PrimitiveShape::Plane, glm::vec4(1.0f));
    ground->GetTransform()->SetLocalScale(glm::vec3(40.0f));
    engine::MeshRenderer* ball = AddShape("Ball", {0, 1, 0}, engine::PrimitiveShape::Sphere, Red);
    ball->SetCastShadows(true);
    m_Renderer->GetRenderSettings().shadowFadeHeight = 6.0f;

    // The camera aims at the origin, so the centre pixel is the ground straight below the ball.
    // The ball does not cover it: at height 1 its centre is 0.71 away from the 45 degree line of
    // sight, more than its radius of 0.5.
    const auto groundUnderBall = [&](float height) {
        ball->GetTransform()->SetPosition({0, height, 0});
        m_Renderer->RenderFrame(*m_World, *camera);
        return Luma(Centre());
    };
    const float low = groundUnderBall(1.0f);
    const float high = groundUnderBall(3.0f);
    const float gone = groundUnderBall(7.0f);
    // Casting is switched off after the three shadowed readings, and the ball returns to height 1,
    // where its shadow was darkest. The bare ground measured this way is what the others are
    // compared with.
    ball->SetCastShadows(false);
    const float none = groundUnderBall(1.0f);
    EXPECT_NEAR(none, 255.0f, 1.0f);
    EXPECT_NEAR(gone, 255.0f, 1.0f) << "above the fade height";
    EXPECT_LT(low, high);
    // Halfway up the fade height of 6 the shadow must still be plainly visible, at least 20 steps
    // darker than bare ground, so a shadow that is cut off early fails.
    EXPECT_LT(high, none - 20.0f);
}

TEST_F(RenderFrame, DrawsParticlesAsBillboards) {
    engine::Camera* camera = AddCamera({0, 0, -5});
    // On black, brightness at the centre can only come from the particles.
    camera->SetBackgroundColor(glm::vec4(0, 0, 0, 1));
    engine::GameObject* object = m_World->CreateGameObject("Dust");
    engine::ParticleSystemSettings settings;
    settings.emissionRate = 0.0f;
    settings.startSpeed = glm::vec2(0.0f);
    settings.startSize = glm::vec2(3.0f);
    settings.startLifetime = glm::vec2(10.0f);
    // With equal start and end colours the particles do not fade as they age, so the brightness
    // does not depend on the length of the step.
    settings.endColor = settings.startColor;
    settings.bursts = {{0.0f, 5}};
    auto* dust = object->AddComponent<engine::ParticleSystem>(settings);
    // The step that advances the systems comes before the render, which takes no time step. It is
    // also the first step, so the burst at 0 fires and there is something to draw.
    m_Renderer->UpdateParticles(*m_World, 0.1f);
    ASSERT_EQ(dust->GetParticleCount(), 5);

    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_GT(Luma(Centre()), 200.0f) << Centre();
    EXPECT_EQ(m_Renderer->GetFrameStats().particlesDrawn, 5);

    // `~1u` keeps every layer except 0. The particle system was left on the layer new objects
    // start with.
    camera->SetCullingMask(~1u);
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_EQ(Luma(Centre()), 0.0f) << "a layer outside the mask hides particles too";
}

TEST_F(RenderFrame, SkipsMissingMeshAssetsUntilRegistered) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    engine::MeshRenderer* renderer = AddShape("Horse", {0, 0, 0}, engine::PrimitiveShape::Box, Red);
    // From here on the named mesh takes the place of the box primitive. The box is not used as a
    // substitute while the name is unknown, so the centre shows the background.
    renderer->SetMesh("HorseBody");
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_TRUE(Near(Centre(), Bytes(Clear), 1)) << "an unknown mesh is not drawn";

    std::string error;
    engine::MeshData broken = engine::Primitives::Box(glm::vec3(1.0f));
    // The extra index points past the last vertex and also leaves the list without whole
    // triangles, so the mesh has to be rejected before it is drawn.
    broken.indices.push_back(9999);
    EXPECT_FALSE(m_Renderer->RegisterMesh("HorseBody", broken, error));
    EXPECT_NE(error.find("HorseBody"), std::string::npos) << error;

    // The refused attempt must not block the name. The renderer component is not touched after
    // this, so it has to find the mesh by its name at the next frame.
    ASSERT_TRUE(m_Renderer->RegisterMesh("HorseBody", engine::Primitives::Box(glm::vec3(1.0f)), error))
        << error;
    m_Renderer->RenderFrame(*m_World, *camera);
    EXPECT_TRUE(Near(Centre(), Bytes(Red))) << Centre();
}

TEST_F(RenderFrame, TexturesRoundTripThroughPng) {
    // A 2 x 2 picture: red, green over blue, white, saved as PNG and loaded back as a texture.
    engine::Image picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    const std::string path = std::string(TERVANE_TEST_BINARY_DIR) + "/render-texture-test.png";
    std::string error;
    ASSERT_TRUE(picture.SavePng(path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as the
    // declaration of a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // The file is removed as soon as its bytes are in memory, ahead of the checks, so a failing
    // one leaves nothing behind.
    std::remove(path.c_str());

    // Half of the file still starts like a PNG but is cut short. Loading must fail and name the
    // texture in the error instead of keeping a partial picture.
    EXPECT_FALSE(m_Renderer->LoadTexture("Broken", std::span(bytes.data(), bytes.size() / 2),
                                         engine::TextureFilter::Nearest, error));
    EXPECT_NE(error.find("Broken"), std::string::npos) << error;
    ASSERT_TRUE(m_Renderer->LoadTexture("Checker", bytes, engine::TextureFilter::Nearest, error)) << error;

    engine::Camera* camera = AddCamera({0, 0, -1});
    engine::MeshRenderer* card = AddShape("Card", {0, 0, 0}, engine::PrimitiveShape::Quad, glm::vec4(1.0f));
    // The enlarged card reaches well beyond the view on all sides, which puts the meeting point of
    // the four texels in the middle of the screen. Samples 5 pixels away from it fall well inside
    // one texel each, and nearest filtering keeps the colours unmixed.
    card->GetTransform()->SetLocalScale(glm::vec3(4.0f));
    engine::MaterialSettings material = card->GetMaterial();
    material.texture = "Checker";
    card->SetMaterial(material);
    m_Renderer->RenderFrame(*m_World, *camera);
    const engine::Image shown = Capture();
    // The picture's top-left is at the quad's top-left as the camera sees it.
    EXPECT_TRUE(Near(shown.At(Width / 2 - 5, Height / 2 - 5), Bytes(Red)))
        << shown.At(Width / 2 - 5, Height / 2 - 5);
    EXPECT_TRUE(Near(shown.At(Width / 2 + 5, Height / 2 - 5), Bytes({0, 1, 0, 1})))
        << shown.At(Width / 2 + 5, Height / 2 - 5);
    EXPECT_TRUE(Near(shown.At(Width / 2 - 5, Height / 2 + 5), Bytes({0, 0, 1, 1})))
        << shown.At(Width / 2 - 5, Height / 2 + 5);
}

TEST_F(RenderFrame, SavesScreenshotsAsPng) {
    engine::Camera* camera = AddCamera({0, 0, -4});
    m_Renderer->RenderFrame(*m_World, *camera);
    const std::string path = std::string(TERVANE_TEST_BINARY_DIR) + "/render-screenshot-test.png";
    std::string error;
    ASSERT_TRUE(m_Renderer->SavePng(path, error)) << error;
    // The file is read back with SDL_image directly rather than through the engine's own image
    // code, so a mistake shared by saving and loading cannot hide. The surface belongs to the
    // test, which frees it below.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, Width);
    EXPECT_EQ(loaded->h, Height);
    SDL_FreeSurface(loaded);

    // A folder that does not exist makes the write fail. The call must report that by returning
    // false, with the path in the message.
    EXPECT_FALSE(m_Renderer->SavePng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST_F(RenderFrame, DrawsCamerasInDepthOrder) {
    engine::Camera* back = AddCamera({0, 0, -4});
    AddShape("Box", {0, 0, 0}, engine::PrimitiveShape::Box, Red);
    engine::Camera* overlay = AddCamera({0, 0, -4});
    overlay->SetDepth(-1.0f);  // created later but drawn first, so the solid clear of `back` wins
    back->SetDepth(1.0f);
    overlay->SetBackgroundColor(glm::vec4(0, 1, 0, 1));
    m_Renderer->RenderCameras(*m_World);
    // A corner is sampled here because both cameras see the red box in the middle; only the
    // background tells which of them cleared last. The overlay's clear would leave green.
    EXPECT_TRUE(Near(Capture().At(0, 0), Bytes(Clear), 1)) << Capture().At(0, 0);

    // Now the overlay is drawn last, clears depth alone and sees no layer, so it adds nothing of
    // its own. If it cleared colour as well, the red box at the centre would turn green.
    overlay->SetDepth(2.0f);
    overlay->SetClearFlags(engine::CameraClearFlags::Depth);
    overlay->SetCullingMask(0);
    m_Renderer->RenderCameras(*m_World);
    EXPECT_TRUE(Near(Centre(), Bytes(Red)))
        << "a depth-only camera keeps what was drawn before: " << Centre();
}

}  // namespace
