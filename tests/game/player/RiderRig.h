#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "entity/CharacterAnimancer.h"
#include "framework/fsm/FsmManager.h"
#include "player/IJoystickControl.h"
#include "player/JoystickComponent.h"
#include "player/Player.h"
#include "player/PlayerEvent.h"
#include "player/TransformRiderBody.h"

#include <memory>

namespace tervane::test {

/// A joystick whose executing flag and amount the test sets before each frame.
class ScriptedJoystick final : public IJoystickControl {
public:
    void SetAmountCallback(AmountCallback callback) override { m_Callback = std::move(callback); }
    bool IsExecuting() const override { return m_Executing; }

    /// Holds the joystick at `amount` (reported at once, as a control does while held).
    void Hold(glm::vec2 amount) {
        m_Executing = true;
        if (m_Callback) {
            m_Callback(amount);
        }
    }
    /// Operates the joystick without reporting any amount.
    void Press() { m_Executing = true; }
    /// Lets go; the last amount stays the last report.
    void Release() { m_Executing = false; }

private:
    AmountCallback m_Callback;
    bool m_Executing = false;
};

/// A rider assembled by hand in a headless engine: the player's root with its two drivers, the
/// models' animation players, a transform-driven body, its own state-machine manager and joystick.
/// Each frame runs the machines and then the player's update, as the game's frame order does.
class RiderRig {
public:
    explicit RiderRig(bool modelsAttached = true, float frameSeconds = 0.125f)
        : m_Engine(engine::EngineSettings{.headless = true, .seed = 1}), m_FrameSeconds(frameSeconds) {
        auto& world = m_Engine.GetWorld();
        joystick = world.CreateGameObject("Joystick")->AddComponent<JoystickComponent>();
        joystick->LoginJoystick(&control);

        root = world.CreateGameObject("Player");
        auto* horsePoint = world.CreateGameObject("HorseAnimancer", root->GetTransform());
        horseDriver = horsePoint->AddComponent<CharacterAnimancer>();
        auto* riderPoint = world.CreateGameObject("CharacterAnimancer", root->GetTransform());
        riderDriver = riderPoint->AddComponent<CharacterAnimancer>();
        world.CreateGameObject("WeaponCarryCharacterPoint", root->GetTransform());
        horseModel =
            world.CreateGameObject("Horse", root->GetTransform())->AddComponent<engine::AnimationPlayer>();
        riderModel =
            world.CreateGameObject("Rider", root->GetTransform())->AddComponent<engine::AnimationPlayer>();

        body = root->AddComponent<TransformRiderBody>();
        events = root->AddComponent<PlayerEvent>();
        player = root->AddComponent<Player>();
        player->SetJoystick(joystick);
        data = std::make_shared<PlayerData>(1, 10001);
        player->InitPlayerData(framework::UserData::Shared(data));
        player->CreateComponent();
        player->InitComponent(&fsms);
        player->InitField();
        if (modelsAttached) {
            AttachModels();
        }
        m_Engine.AddFrameSystem("state machines", [this] {
            fsms.Update(m_Engine.GetTime().DeltaTime(), m_Engine.GetTime().UnscaledDeltaTime());
        });
        m_Engine.AddFrameSystem("player",
                                [this] { player->UpdateStateTick(m_Engine.GetTime().DeltaTime()); });
    }

    ~RiderRig() { player->DestroyFsm(); }

    /// What the player's attach callbacks do once both models are in.
    void AttachModels() {
        riderModel->SetEventReceiver(events);
        horseDriver->Init(horseModel);
        riderDriver->Init(riderModel);
    }

    void Frame() { m_Engine.RunFrame(m_FrameSeconds); }

    float FrameSeconds() const { return m_FrameSeconds; }
    engine::Engine& Engine() { return m_Engine; }

    ScriptedJoystick control;
    framework::FsmManager fsms;
    JoystickComponent* joystick = nullptr;
    engine::GameObject* root = nullptr;
    CharacterAnimancer* horseDriver = nullptr;
    CharacterAnimancer* riderDriver = nullptr;
    engine::AnimationPlayer* horseModel = nullptr;
    engine::AnimationPlayer* riderModel = nullptr;
    TransformRiderBody* body = nullptr;
    PlayerEvent* events = nullptr;
    Player* player = nullptr;
    std::shared_ptr<PlayerData> data;

private:
    engine::Engine m_Engine;
    float m_FrameSeconds;
};

}  // namespace tervane::test
