/*
 * Pins down where a world point lands in the camera's view and which lens values the camera
 * accepts. The projection test turns one camera that stays at the origin and compares
 * `WorldToViewportPoint` with hand-worked positions, so a flipped axis or a wrong turning
 * direction shows up as a moved point. The lens test feeds in values out of range and reads back
 * what the camera kept.
 */
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Camera, ProjectsWithTheEnginesLeftHandedConvention) {
    struct Case {
        const char* what;
        glm::vec3 euler;  // camera rotation, degrees
        glm::vec3 point;
        glm::vec3 viewport;  // x, y in 0..1 from the bottom-left; z distance ahead
    };
    const float edge = 10.0f * std::tan(glm::radians(30.0f));  // top edge at 10 units for a 60 degree view
    // what | camera rotation | world point | where it shows
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"to the right", {0, 0, 0}, {edge, 0, 10}, {0.5f + 0.5f, 0.5f, 10}},  // aspect 1: same span both ways
        {"at the top edge", {0, 0, 0}, {0, edge, 10}, {0.5f, 1.0f, 10}},
        {"behind", {0, 0, 0}, {0, 0, -10}, {0.5f, 0.5f, -10}},
        {"turned right, ahead", {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
        {"turned right, -Z is on the right", {0, 90, 0}, {10, 0, -edge}, {1.0f, 0.5f, 10}},
        {"looking down", {90, 0, 0}, {0, -10, 0}, {0.5f, 0.5f, 10}},
        {"looking down, +Z is up the picture", {90, 0, 0}, {0, -10, edge}, {0.5f, 1.0f, 10}},
    };
    // The camera is never moved, so each world point is also its offset from the camera. Turned 90
    // degrees about Y it looks along +X, which puts (10, 0, 0) ten units ahead.
    engine::World world;
    engine::Camera* camera = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    for (const Case& c : cases) {
        camera->GetTransform()->SetRotation(engine::math::Euler(c.euler));
        const glm::vec3 shown = camera->WorldToViewportPoint(c.point, 1.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(shown[i], c.viewport[i], 1e-4f) << c.what << ", component " << i;
        }
    }
}

TEST(Camera, KeepsItsLensSane) {
    engine::World world;
    engine::Camera* camera = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    // The field of view is clamped to 1..179 degrees, while a bad pair of clip planes is refused
    // as a whole: (0, 10) leaves the far plane at 1000 although 10 alone would do.
    camera->SetFieldOfView(0.0f);
    EXPECT_EQ(camera->GetFieldOfView(), 1.0f);
    camera->SetFieldOfView(500.0f);
    EXPECT_EQ(camera->GetFieldOfView(), 179.0f);
    camera->SetClipPlanes(5.0f, 1.0f);
    EXPECT_EQ(camera->GetNearClipPlane(), 0.3f) << "far before near is refused";
    camera->SetClipPlanes(0.0f, 10.0f);
    EXPECT_EQ(camera->GetFarClipPlane(), 1000.0f) << "a zero near plane is refused";
    // Layers are bits 0 to 31 of a mask; a number outside that range must answer false, since
    // shifting a 32-bit value by 32 or -1 is undefined.
    EXPECT_FALSE(camera->SeesLayer(32));
    EXPECT_FALSE(camera->SeesLayer(-1));
    EXPECT_TRUE(camera->SeesLayer(31));
}

}  // namespace
