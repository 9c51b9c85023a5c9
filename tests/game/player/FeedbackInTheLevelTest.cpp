// The rider's and enemies' feedback as the level plays it: the scene's camera rig, the sounds of
// the sound table, the haptic pulses behind the vibration switch and the particle bursts.

#include "engine/asset/PrefabDocument.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/IHaptics.h"
#include "engine/input/InputState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/FrameworkRoot.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SoundComponent.h"
#include "player/CameraPoint.h"
#include "player/CinemachineComponent.h"
#include "player/GameFeedbackSink.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerData.h"
#include "player/VibrationComponent.h"
#include "tests/game/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tervane::GameEntry;
using CameraType = tervane::CinemachineComponent::CameraType;

// A step that names its sound by row in the sound table; the asset name keeps its default.
engine::FeedbackSound Row(int soundId, float volume = 1.0f) {
    engine::FeedbackSound sound;
    sound.soundId = soundId;
    sound.volume = volume;
    return sound;
}

// A step that names its asset directly, so no table row supplies a volume and the step's own
// volume is the one expected in the group.
engine::FeedbackSound Asset(const char* asset, float volume) {
    engine::FeedbackSound sound;
    sound.asset = asset;
    sound.volume = volume;
    return sound;
}

// Stands in for the device at the far end of the vibration switch: a pulse recorded here has
// passed the switch, and a pulse that the switch holds back leaves no entry.
class RecordingHaptics final : public engine::IHaptics {
public:
    void Pulse(engine::HapticType type) override { pulses.push_back(type); }
    bool Has(engine::HapticType type) const {
        return std::find(pulses.begin(), pulses.end(), type) != pulses.end();
    }

    std::vector<engine::HapticType> pulses;
};

/// A headless level, started from its menu, with the haptics recorded.
class FeedbackInTheLevel : public ::testing::Test {
protected:
    FeedbackInTheLevel() {
        m_Game = std::make_unique<tervane::test::HeadlessGame>(tervane::test::HeadlessGame::Options{});
        m_Game->Game().SetHaptics(&haptics);
    }
    // The game was given a plain pointer to a member of this fixture, so it is taken back before
    // the game shuts down. The recorder is also declared before the game and therefore outlives
    // it.
    ~FeedbackInTheLevel() override { m_Game->Game().SetHaptics(nullptr); }

    void Step(int frames = 1) { m_Game->Step(frames); }
    engine::InputState& Input() { return m_Game->Game().Input(); }

    tervane::Player* StartLevel() { return m_Game->StartLevel(); }

    // Holds the key that runs and turns right, away from the camps, for `frames`, lets go, and records the
    // in-game camera's field of view and the drawn one on each of the following `after` frames.
    void RunThenDash(int frames, int after, std::vector<float>* fieldOfView = nullptr,
                     std::vector<float>* drawn = nullptr) {
        // Running charges the dash and letting go triggers it, so the key must be down for some
        // frames first. Recording starts with the first frame after the release, and a few samples
        // may still show the resting view.
        Input().OnKeyDown(engine::Key::D);
        Step(frames);
        Input().OnKeyUp(engine::Key::D);
        auto* cameras = GameEntry::Cinemachine();
        for (int i = 0; i < after; ++i) {
            Step();
            // Both lists are optional: without them the call only plays a run and a dash and lets
            // the frames pass.
            if (fieldOfView != nullptr) {
                fieldOfView->push_back(cameras->GetCamera(CameraType::MainDefault)->GetFieldOfView());
            }
            if (drawn != nullptr) {
                // This is the state the main camera ends up with, not the setting of the virtual
                // camera, so comparing both lists shows whether the lens is passed on in the same
                // frame.
                drawn->push_back(cameras->MainCamera()->GetState().FieldOfView);
            }
        }
    }

    // The sound group's agents busy with an asset whose name contains `name`.
    static std::vector<const framework::SoundAgent*> Playing(const std::string& name) {
        std::vector<const framework::SoundAgent*> agents;
        const framework::SoundGroup* group = GameEntry::Sound()->GetSoundGroup("Sound");
        // A missing group gives an empty result. Agents that are stopping are left out as well, so
        // a sound that is fading away already counts as ended. The returned pointers belong to the
        // group.
        for (int i = 0; group != nullptr && i < group->GetAgentCount(); ++i) {
            const framework::SoundAgent& agent = group->GetAgent(i);
            if (!agent.IsFree() && !agent.IsStopping() &&
                agent.GetAssetName().find(name) != std::string::npos) {
                agents.push_back(&agent);
            }
        }
        return agents;
    }

    RecordingHaptics haptics;
    std::unique_ptr<tervane::test::HeadlessGame> m_Game;
};

TEST_F(FeedbackInTheLevel, TheScenesRigFilmsTheRiderAndTheDashWidensTheView) {
    tervane::Player* player = StartLevel();
    ASSERT_NE(player, nullptr);
    auto* cameras = GameEntry::Cinemachine();
    engine::CameraBrain* brain = cameras->MainCamera();
    ASSERT_NE(brain, nullptr) << "the scene's rig handed over the main camera's brain";
    engine::VirtualCamera* inGame = cameras->GetCamera(CameraType::MainDefault);
    ASSERT_NE(inGame, nullptr);
    EXPECT_EQ(inGame->GetGameObject()->GetName(), "MainDefault") << "child 1 of the rig";
    EXPECT_EQ(cameras->GetCamera(CameraType::MainFail)->GetGameObject()->GetName(), "MainFail");
    EXPECT_EQ(cameras->GetCurrentCamera(), inGame) << "the camera point selected it";
    EXPECT_EQ(brain->ActiveVirtualCamera(), inGame);
    EXPECT_FALSE(brain->IsBlending()) << "the half-second blend from the menu's view is over";
    EXPECT_EQ(player->GetPlayerData()->Camera()->GetVirtualCamera(), inGame);

    // The main camera keeps the camera distance from the trailing camera point.
    auto* point = GameEntry::DataNode()
                      ->GetData(tervane::Constant::DataNode::CameraPointEntityLogic)
                      .GetObject<tervane::CameraPoint>();
    ASSERT_NE(point, nullptr);
    // Measured between world positions, so it tests where the main camera really stands and not
    // just the distance setting it is compared with.
    const float distance =
        glm::distance(brain->GetTransform()->GetPosition(), point->GetTransform()->GetPosition());
    EXPECT_NEAR(distance, inGame->GetFramingBody()->CameraDistance, 0.05f);
    EXPECT_EQ(brain->GetState().FieldOfView, 90.0f);

    std::vector<float> fieldOfView;
    std::vector<float> drawn;
    // The 120 frames have to hold the whole dash view: the short delay before the dash, 19
    // widening steps and the slower narrowing back to 90.
    RunThenDash(20, 120, &fieldOfView, &drawn);
    EXPECT_EQ(fieldOfView, drawn) << "the main camera takes the live camera's lens every frame";
    std::vector<float> widening;  // each new widest value, from the dash's start to its end
    // Keeps only values above the widest so far. For 90, 90, 91, 92 .. 109, 108.5 .. 90 it skips
    // the leading 90s, collects 91 to 109, ignores the narrowing and stops at the first 90 after
    // it, so that nothing later is counted.
    for (std::size_t i = 0; i < fieldOfView.size() && (widening.empty() || fieldOfView[i] > 90.0f); ++i) {
        if (fieldOfView[i] > (widening.empty() ? 90.0f : widening.back())) {
            widening.push_back(fieldOfView[i]);
        }
    }
    ASSERT_EQ(widening.size(), 19u) << "one degree a frame, 91 to 109";
    EXPECT_EQ(widening.front(), 91.0f);
    EXPECT_EQ(widening.back(), 109.0f);
    EXPECT_EQ(fieldOfView.back(), 90.0f) << "narrowed back after the dash";

    // The lance's load pulls the camera back: the rig's framing body follows the target distance.
    const float before = inGame->GetFramingBody()->CameraDistance;
    const float seenFrom =
        glm::distance(brain->GetTransform()->GetPosition(), point->GetTransform()->GetPosition());
    // The target goes into the player's data first; the call on the camera then starts the move
    // towards it.
    player->GetPlayerData()->SetBaseFov(before + 3.0f);
    player->GetPlayerData()->Camera()->SetBaseFov();
    Step(30);
    // At least, not equal: the distance moves in steps and may end slightly past its target.
    EXPECT_GE(inGame->GetFramingBody()->CameraDistance, before + 3.0f);
    Step(30);
    const float pulledBack =
        glm::distance(brain->GetTransform()->GetPosition(), point->GetTransform()->GetPosition());
    // The setting has moved by 3, but only 2 are asked of the drawn camera, which leaves room for
    // it to trail and for the rider's point to shift.
    EXPECT_GT(pulledBack, seenFrom + 2.0f);
}

TEST_F(FeedbackInTheLevel, RunAndDashSoundAndPulseAndTheSwitchSilencesThePulses) {
    ASSERT_NE(StartLevel(), nullptr);
    Input().OnKeyDown(engine::Key::W);
    Step(20);
    EXPECT_EQ(Playing("HoofRun").size(), 1u) << "the hoof beats loop while the rider runs";
    EXPECT_TRUE(haptics.Has(engine::HapticType::Selection));
    Input().OnKeyUp(engine::Key::W);
    Step(5);  // the dash starts a few frames after the release
    EXPECT_TRUE(Playing("HoofRun").empty()) << "they stop with the run";
    EXPECT_EQ(Playing("DashWhoosh").size(), 1u);
    EXPECT_TRUE(haptics.Has(engine::HapticType::MediumImpact)) << "the dash's pulse";
    // Lets the first dash play out, so that the runs below start from a rider at rest.
    Step(90);

    GameEntry::Vibration()->SetSwitch(false);
    // Cleared after the switch is off, so every entry from here on would be a pulse that got past
    // it.
    haptics.pulses.clear();
    // The same kind of input produced pulses above, so an empty list is the work of the switch and
    // not of a rider who did nothing.
    RunThenDash(20, 60);
    EXPECT_TRUE(haptics.pulses.empty()) << "vibration off: no pulse reaches the device";
    GameEntry::Vibration()->SetSwitch(true);
    RunThenDash(20, 60);
    EXPECT_FALSE(haptics.pulses.empty()) << "switched on again, the next pulse plays";
}

TEST_F(FeedbackInTheLevel, TheSinkPlaysSoundTableRowsInTheSoundGroupAndBurstsAtTheNode) {
    tervane::Player* player = StartLevel();
    ASSERT_NE(player, nullptr);
    tervane::GameFeedbackSink sink;

    // Columns: the step's sound, the asset it plays, whether the sink hands back a handle, the
    // volume within the group.
    struct Case {
        engine::FeedbackSound sound;
        const char* asset;
        bool held;
        float volume;
    };
    // The expected volume is the row's own volume times the step's: row 1 has 0.7 and the step
    // asks for 0.5, which gives 0.35. Row 2 leaves both at 1.
    const Case cases[] = {
        {Row(1, 0.5f), "HoofRun", true, 0.7f * 0.5f},            // a looping row: held
        {Row(2), "DashWhoosh", false, 1.0f},                     // a one-shot row
        {Asset("EnemyLand", 0.25f), "EnemyLand", false, 0.25f},  // by asset name
    };
    for (const Case& c : cases) {
        // Only a sound that goes on until it is stopped returns a handle. A one-shot returns 0,
        // which here does not mean failure.
        const int handle = sink.PlaySound(c.sound);
        Step(2);
        EXPECT_EQ(handle != 0, c.held) << c.asset;
        // The leaders' gallop plays the same asset, so a held sound is told apart by its handle.
        const auto playing = Playing(c.asset);
        // With a handle the exact agent is looked up; without one the last matching agent in the
        // group is taken, or null if none plays, which the assertion below reports with the
        // asset's name.
        const framework::SoundAgent* agent = handle != 0       ? GameEntry::Sound()->FindSoundAgent(handle)
                                             : playing.empty() ? nullptr
                                                               : playing.back();
        ASSERT_NE(agent, nullptr) << c.asset;
        EXPECT_NE(agent->GetAssetName().find(c.asset), std::string::npos) << c.asset;
        EXPECT_EQ(agent->GetSoundGroup().GetName(), "Sound") << c.asset;
        EXPECT_FLOAT_EQ(agent->GetParams().VolumeInSoundGroup, c.volume) << c.asset;
        if (handle != 0) {
            // Also clears the loop away before the next case. One frame passes before the lookup,
            // which must then no longer find the handle.
            sink.StopSound(handle);
            Step();
            EXPECT_EQ(GameEntry::Sound()->FindSoundAgent(handle), nullptr) << c.asset;
        }
    }

    tervane::test::LogCapture capture;
    // The capture begins after the cases above and no frame runs between these calls, so the count
    // covers just the two attempts. For a missing row, 0 does mean that nothing plays.
    EXPECT_EQ(sink.PlaySound(Row(999)), 0);
    EXPECT_EQ(sink.PlaySound(Row(999)), 0);
    EXPECT_EQ(capture.Count(), 1u) << "a missing row is reported once";
    EXPECT_TRUE(capture.Contains("999"));

    engine::Transform* weapon = player->GetTransform()->Find("Weapon");
    ASSERT_NE(weapon, nullptr);
    engine::FeedbackBurst burst;
    burst.count = 7;
    sink.Burst(burst, *weapon);
    const engine::ParticleSystem* emitter = nullptr;
    // The sink returns nothing for a burst, so its emitter is found by object name among all
    // particle systems of the level.
    for (const engine::ParticleSystem* system :
         m_Game->Game().Engine().GetWorld().FindObjectsOfType<engine::ParticleSystem>()) {
        if (system->GetGameObject()->GetName() == "FeedbackBurst") {
            emitter = system;
        }
    }
    ASSERT_NE(emitter, nullptr);
    // No frame has run since the burst, so all 7 particles are still there and the weapon has not
    // moved away from the emitter, which allows an exact comparison of positions.
    EXPECT_EQ(emitter->GetParticleCount(), 7);
    EXPECT_EQ(emitter->GetTransform()->GetPosition(), weapon->GetPosition());

    // Slow motion, and a pause that the exit dialog makes in the middle of it.
    sink.SetTimeScale(0.3f);
    EXPECT_FLOAT_EQ(GameEntry::Base()->GameSpeed(), 0.3f);
    // Stands for the pause: a game speed of 0 is how the sink can tell that the game is paused.
    GameEntry::Base()->SetGameSpeed(0.0f);
    sink.SetTimeScale(1.0f);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), 0.0f) << "the slow motion's end does not resume a paused game";
    // Resumed on the base component itself, because the sink has just been shown to leave a speed
    // of 0 alone.
    GameEntry::Base()->SetGameSpeed(1.0f);
}

TEST_F(FeedbackInTheLevel, ABadStepInAPrefabsSequencesNamesItsField) {
    tervane::test::LogCapture capture;
    // Well-formed JSON with a valid first step; only the pulse name of the second is unknown.
    // Parsing therefore succeeds and the error appears when the components are built.
    const char* text = R"({"format": "tervane-prefab", "version": 1, "root": {"name": "Rider",
        "components": [{"type": "FeedbackPlayer", "sequences": {"Dash": {"steps": [
            {"type": "sound", "id": 2}, {"type": "haptic", "pulse": "Thud"}]}}}]}})";
    // Uses the game's component registry, so that the FeedbackPlayer type is known and the bad
    // pulse is the only thing left to complain about.
    auto parsed =
        engine::PrefabDocument::Parse(text, "Rider.prefab.json", m_Game->Game().Framework().Components());
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    std::vector<std::string> errors;
    engine::World world;
    // One bad field rejects the whole prefab: no object is returned, and the reason goes into the
    // error list.
    EXPECT_EQ(parsed.document->Instantiate(world, nullptr, nullptr, &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Rider.prefab.json"), std::string::npos) << errors.front();
    // Steps count from 0, so the haptic step after the sound is steps[1]. The path leads from the
    // component's field down to the value to correct.
    EXPECT_NE(errors.front().find("sequences.Dash.steps[1].pulse"), std::string::npos) << errors.front();
}

}  // namespace
