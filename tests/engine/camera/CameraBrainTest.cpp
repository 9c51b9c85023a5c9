/*
 * Runs virtual cameras and the brain that picks one of them, frame by frame, and checks the view
 * the brain produces. Cameras are chosen by how recently they were activated, with priority
 * deciding between those found at the same time. A change of camera starts a timed blend from the
 * current view, and a shake is laid over the result without becoming part of it. Changes made
 * between frames show only after the next frame has run.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::CameraBrain;
using engine::VirtualCamera;

class CameraRig : public ::testing::Test {
protected:
    // Settings not passed in keep their defaults. Cameras added without a priority all get 10, so
    // they tie.
    VirtualCamera* AddCamera(const char* name, float fieldOfView, int priority = 10) {
        auto* camera = m_World.CreateGameObject(name)->AddComponent<VirtualCamera>();
        engine::VirtualCameraSettings settings;
        settings.FieldOfView = fieldOfView;
        settings.Priority = priority;
        camera->Apply(settings);
        return camera;
    }

    CameraBrain* AddBrain(float defaultBlend) {
        auto* brain = m_World.CreateGameObject("Main Camera")->AddComponent<CameraBrain>(m_Time);
        brain->SetDefaultBlend(defaultBlend);
        return brain;
    }

    // Advances the clock first, so that the behaviours see this frame's time step. Ending the
    // frame comes last and carries out the pending destructions.
    void Frame(float deltaSeconds) {
        m_Time.BeginFrame(deltaSeconds);
        m_World.UpdateBehaviours();
        m_World.LateUpdateBehaviours();
        m_World.EndFrame();
    }

    // What the game does to select a camera: switch its object off and on again.
    static void Reactivate(VirtualCamera* camera) {
        camera->GetGameObject()->SetActive(false);
        camera->GetGameObject()->SetActive(true);
    }

    // Declared before the world, so it is destroyed after it: the brain is built on this clock and
    // must not outlive it.
    engine::Time m_Time;
    engine::World m_World;
};

TEST_F(CameraRig, TheMostRecentlyActivatedCameraIsLive) {
    VirtualCamera* menu = AddCamera("Menu", 60.0f);
    VirtualCamera* main = AddCamera("Main", 90.0f);
    VirtualCamera* success = AddCamera("Success", 40.0f, 30);
    CameraBrain* brain = AddBrain(0.0f);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), success) << "found together at wake-up: priority decides";

    Reactivate(main);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), main) << "recency beats priority";
    EXPECT_EQ(brain->GetState().FieldOfView, 90.0f);

    // The choice falls back to "Success" and not to "Menu". Those two were activated together, so
    // their priorities, 30 against 10, still decide.
    main->SetEnabled(false);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), success) << "a disabled camera is never live";

    main->SetEnabled(true);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), main) << "enabling counts as activating";

    Reactivate(menu);
    Frame(0.1f);
    ASSERT_EQ(brain->ActiveVirtualCamera(), menu);
    m_World.Destroy(menu->GetGameObject());
    // This frame may still show the camera, as removal waits for its end. Only the second frame is
    // sure to choose without it.
    Frame(0.1f);  // destroyed at the end of this frame
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), main) << "a destroyed camera drops out";
}

TEST_F(CameraRig, CamerasFoundTogetherWithEqualPriorityGoToTheLaterOne) {
    AddCamera("First", 60.0f);
    VirtualCamera* second = AddCamera("Second", 70.0f);
    CameraBrain* brain = AddBrain(1.0f);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    // The blend time is 1 s, yet there is no earlier view to blend from.
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
}

TEST_F(CameraRig, BlendEasesInAndOutOverTheDefaultBlend) {
    VirtualCamera* from = AddCamera("From", 60.0f);
    CameraBrain* brain = AddBrain(1.0f);
    // Makes "From" live before the second camera exists; otherwise both would be found together
    // and nothing would blend.
    Frame(0.25f);

    VirtualCamera* to = AddCamera("To", 90.0f);
    to->GetTransform()->SetPosition({8.0f, 0.0f, 0.0f});
    // The values follow the curve t * t * (3 - 2 * t). At a quarter of the time it gives 0.15625,
    // so the field of view is 60 + 30 * 0.15625 = 64.6875 and x is 8 * 0.15625 = 1.25.
    struct Row {
        float elapsed;
        float fieldOfView;
        float x;
        bool blending;
    };
    // Columns: seconds since the change was seen, field of view, position x, still blending.
    const Row rows[] = {
        {0.0f, 60.0f, 0.0f, true},       // the frame of the change still shows the old view
        {0.25f, 64.6875f, 1.25f, true},  // eased: slow start
        {0.5f, 75.0f, 4.0f, true},       // halfway in time is halfway in value
        {0.75f, 85.3125f, 6.75f, true},  // slow end, mirroring the start
        {1.0f, 90.0f, 8.0f, false},      // exactly the new camera at the end
        {1.25f, 90.0f, 8.0f, false},
    };
    // The rows depend on each other: each pass adds one frame of 0.25 s to the same blend. The
    // first pass is the frame that notices the new camera, so it counts as 0 s.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "at " << row.elapsed << " s");
        Frame(0.25f);
        EXPECT_EQ(brain->ActiveVirtualCamera(), to);
        EXPECT_EQ(brain->IsBlending(), row.blending);
        EXPECT_NEAR(brain->GetState().FieldOfView, row.fieldOfView, 1e-4f);
        EXPECT_NEAR(brain->GetState().Position.x, row.x, 1e-5f);
        EXPECT_EQ(brain->GetTransform()->GetPosition(), brain->GetState().Position);
    }
    EXPECT_EQ(brain->GetState().FieldOfView, 90.0f);
    EXPECT_NE(from, to);
}

TEST_F(CameraRig, AChangeDuringABlendGoesOnFromTheViewOnScreen) {
    VirtualCamera* first = AddCamera("First", 60.0f);
    CameraBrain* brain = AddBrain(1.0f);
    Frame(0.5f);
    AddCamera("Second", 90.0f);
    Frame(0.5f);
    // The frame before noticed the change at 0 s, so this one is halfway: 60 + 30 * 0.5 = 75.
    Frame(0.5f);
    ASSERT_NEAR(brain->GetState().FieldOfView, 75.0f, 1e-4f);

    // Starts a new blend of full length from the 75 on screen back to 60. Its halfway value is
    // therefore 67.5, and it ends one frame later.
    Reactivate(first);
    Frame(0.5f);
    EXPECT_NEAR(brain->GetState().FieldOfView, 75.0f, 1e-4f) << "no jump back to either camera";
    Frame(0.5f);
    EXPECT_NEAR(brain->GetState().FieldOfView, 67.5f, 1e-4f);
    Frame(0.5f);
    EXPECT_EQ(brain->GetState().FieldOfView, 60.0f);

    brain->SetDefaultBlend(0.0f);
    AddCamera("Third", 30.0f);
    Frame(0.5f);
    EXPECT_EQ(brain->GetState().FieldOfView, 30.0f) << "a blend time of 0 cuts";
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraRig, CullingMaskTravelsWithTheState) {
    CameraBrain* brain = AddBrain(0.0f);
    engine::CameraBrainSettings settings;
    settings.CullingMask = engine::LayerMask(0x3u);
    brain->Apply(settings);
    AddCamera("Only", 60.0f);
    // Edits the brain's own mask in place. Bits 0 and 1 were set, and taking away layer 1 leaves
    // 0x1. It happens before the first camera goes live, so a reset on switching would bring back
    // 0x3.
    brain->GetCullingMask().Remove(1);
    Frame(0.1f);
    EXPECT_EQ(brain->GetState().CullingMask.Bits(), 0x1u) << "switching cameras does not reset the mask";
}

TEST_F(CameraRig, AShakeMovesTheViewAcrossItsAxesFadesAndLeavesTheBlendAlone) {
    VirtualCamera* from = AddCamera("From", 60.0f);
    CameraBrain* brain = AddBrain(1.0f);
    Frame(0.02f);
    brain->Shake(0.5f, 10.0f, 0.2f);
    // A shake of zero strength must also leave the running one alone, which the minimum checked
    // after the loop confirms.
    brain->Shake(0.0f, 10.0f, 0.2f);  // nothing to shake
    float largest = 0.0f;
    for (int frame = 0; frame < 11; ++frame) {  // 0.2 s and a frame for the rounding of the sum
        Frame(0.02f);
        const glm::vec3 offset = brain->GetState().Position - from->GetState().Position;
        EXPECT_NEAR(offset.z, 0.0f, 1e-6f) << "only across the view, never along it";
        EXPECT_LE(glm::length(offset), 0.5f * 1.3f);
        largest = std::max(largest, glm::length(offset));
    }
    // Without this, a shake that did nothing would pass the upper limits in the loop.
    EXPECT_GT(largest, 0.1f);
    EXPECT_FALSE(brain->IsShaking()) << "gone after its duration";
    EXPECT_EQ(brain->GetState().Position, from->GetState().Position);

    // A blend interrupted during a shake goes on from the steady view: once the shake is over, no
    // trace of it stays in the picture (both cameras sit at height 0).
    VirtualCamera* to = AddCamera("To", 90.0f);
    to->GetTransform()->SetPosition({8.0f, 0.0f, 0.0f});
    // 25 frames of 0.02 s, the first of which counts as 0 s, bring the blend to about 0.48 s of
    // its 1 s.
    for (int frame = 0; frame < 25; ++frame) {
        Frame(0.02f);
    }
    ASSERT_TRUE(brain->IsBlending());
    brain->Shake(2.0f, 7.0f, 0.1f);
    Frame(0.02f);
    ASSERT_GT(std::abs(brain->GetState().Position.y), 1e-3f) << "shaken";
    Reactivate(from);
    // 0.2 s is enough to outlast the 0.1 s shake but not the new blend of 1 s, so the view is
    // still a mixture with its starting point.
    for (int frame = 0; frame < 10; ++frame) {
        Frame(0.02f);
    }
    ASSERT_FALSE(brain->IsShaking());
    ASSERT_TRUE(brain->IsBlending());
    // At about 0.18 s the starting view still weighs roughly 91 percent. Had the blend started
    // from the shaken position, most of that height would remain here.
    EXPECT_NEAR(brain->GetState().Position.y, 0.0f, 1e-6f);
}

}  // namespace
