/*
 * Carries out feedback steps by passing them to the game's services: sounds, particle bursts,
 * camera shakes, haptic pulses and time scale. Each request looks its service up afresh and is
 * dropped when the service is missing or m_ShutDown is set. Bursts share a bounded pool of
 * emitters created in the world of the object they first appear on. Missing sound rows and the
 * last applied time scale are remembered between calls.
 */
#include "player/GameFeedbackSink.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "entity/AssetUtility.h"
#include "flow/Constant.h"
#include "flow/DRSound.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/SoundComponent.h"
#include "player/CinemachineComponent.h"
#include "player/TimeScaleEffectComponent.h"
#include "player/VibrationComponent.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace tervane {
namespace {
constexpr const char* SoundGroup = "Sound";
// Haptic casts by number, so a renumbering of either enum at these two ends must stop the build
// rather than play the wrong pulse.
static_assert(static_cast<int>(HapticTypes::Selection) == static_cast<int>(engine::HapticType::Selection) &&
                  static_cast<int>(HapticTypes::HeavyImpact) ==
                      static_cast<int>(engine::HapticType::HeavyImpact),
              "the game's first seven pulse kinds are numbered as the device's");

// Dust and sparks: short-lived, thrown up and out, falling back a little, fading as they go.
engine::ParticleSystemSettings BurstSettings(const engine::FeedbackBurst& burst, std::uint32_t seed) {
    engine::ParticleSystemSettings settings;
    settings.duration = 1.0f;
    settings.looping = false;
    settings.playOnAwake = false;
    settings.emissionRate = 0.0f;
    settings.startLifetime = {0.35f, 0.7f};
    // Speeds range from half the requested speed up to all of it, so a burst of 6 throws particles
    // at 3 to 6.
    settings.startSpeed = {burst.speed * 0.5f, burst.speed};
    settings.startSize = {0.35f, 0.7f};
    settings.startColor = burst.colour;
    // Keeps the hue and takes only alpha to zero, so particles fade without darkening.
    settings.endColor = glm::vec4(glm::vec3(burst.colour), 0.0f);
    settings.sizeOverLifetime = {1.0f, 1.6f};
    settings.gravityModifier = 0.35f;
    settings.shapeAngle = 55.0f;
    settings.shapeRadius = 0.3f;
    // Particles in flight keep their own course when the emitter is moved.
    settings.worldSpace = true;
    settings.seed = seed;
    return settings;
}
}  // namespace

int GameFeedbackSink::PlaySound(const engine::FeedbackSound& sound) {
    framework::SoundComponent* player = m_ShutDown ? nullptr : GameEntry::Sound();
    if (player == nullptr) {
        return 0;
    }
    // Id 0 means the sound is named by its asset and bypasses the table. It returns 0, so the
    // caller gets no handle to stop it with.
    if (sound.soundId == 0) {
        framework::PlaySoundParams params;
        params.VolumeInSoundGroup = sound.volume;
        player->PlaySound(AssetUtility::GetSoundAsset(sound.asset), SoundGroup,
                          Constant::AssetPriority::SoundAsset, params, {});
        return 0;
    }
    const auto* table =
        GameEntry::DataTable() != nullptr ? GameEntry::DataTable()->GetDataTable<DRSound>() : nullptr;
    const DRSound* row = table != nullptr ? table->GetDataRow(sound.soundId) : nullptr;
    if (row == nullptr) {
        // insert reports true only the first time an id is added, so each missing row is logged
        // once.
        if (m_MissingRows.insert(sound.soundId).second) {
            spdlog::warn("Feedback: sound {} is not a row of the sound table; that step stays silent",
                         sound.soundId);
        }
        return 0;
    }
    const std::optional<int> serial =
        SoundExtension::PlaySound(*player, sound.soundId, nullptr, {}, sound.volume);
    // Only a looping sound yields a serial to stop later; one-shots and failed plays both return
    // 0.
    return serial && row->Loop() ? *serial : 0;
}

void GameFeedbackSink::StopSound(int handle) {
    if (framework::SoundComponent* player = m_ShutDown ? nullptr : GameEntry::Sound()) {
        player->StopSound(handle);
    }
}

// Picks an emitter in order of preference: an idle one, the longest-held one once the pool is
// full, or a new one. The list runs from least to most recently taken.
engine::ParticleSystem* GameFeedbackSink::TakeEmitter(engine::Transform& near) {
    // Destroyed emitters must go first, because the search below dereferences every handle.
    std::erase_if(m_Emitters, [](const engine::Handle<engine::ParticleSystem>& emitter) { return !emitter; });
    const auto idle = std::find_if(m_Emitters.begin(), m_Emitters.end(),
                                   [](const auto& emitter) { return !emitter->IsAlive(); });
    engine::ParticleSystem* emitter = nullptr;
    if (idle != m_Emitters.end()) {
        emitter = idle->Get();
        m_Emitters.erase(idle);
    } else if (m_Emitters.size() >= MaxEmitters) {
        // Every emitter is still alive here, so the one taken longest ago is reused even though
        // its burst has not finished.
        emitter = m_Emitters.front().Get();
        m_Emitters.erase(m_Emitters.begin());
    } else {
        engine::GameObject* object = near.GetGameObject()->GetWorld()->CreateGameObject("FeedbackBurst");
        emitter = object->AddComponent<engine::ParticleSystem>();
    }
    // Putting the emitter at the back keeps the front the oldest.
    m_Emitters.emplace_back(emitter);
    return emitter;
}

void GameFeedbackSink::Burst(const engine::FeedbackBurst& burst, engine::Transform& at) {
    if (m_ShutDown) {
        return;
    }
    engine::ParticleSystem* emitter = TakeEmitter(at);
    // The counter gives successive bursts different seeds, so they do not look identical.
    emitter->Apply(BurstSettings(burst, ++m_Bursts));
    // The emitter sprays along its forward: point it up.
    emitter->GetTransform()->SetPositionAndRotation(at.GetPosition(),
                                                    engine::math::Euler(-90.0f, 0.0f, 0.0f));
    emitter->Emit(burst.count);
}

void GameFeedbackSink::Shake(const engine::FeedbackShake& shake) {
    CinemachineComponent* cameras = m_ShutDown ? nullptr : GameEntry::Cinemachine();
    if (engine::CameraBrain* brain = cameras != nullptr ? cameras->MainCamera() : nullptr) {
        brain->Shake(shake.amplitude, shake.frequency, shake.duration);
    }
}

void GameFeedbackSink::Haptic(engine::HapticType type) {
    if (VibrationComponent* vibration = m_ShutDown ? nullptr : GameEntry::Vibration()) {
        // The game's pulse kinds number the first seven as the device does.
        vibration->PlayVibration(static_cast<HapticTypes>(static_cast<int>(type)));
    }
}

void GameFeedbackSink::SetTimeScale(float scale) {
    TimeScaleEffectComponent* effects = m_ShutDown ? nullptr : GameEntry::TimeScaleEffect();
    if (effects == nullptr) {
        return;
    }
    // A pause that someone else made (the exit dialog) outlasts any slow motion: the dialog sets
    // the speed again when it closes, and a restore arriving meanwhile must not resume the game.
    const framework::BaseComponent* base = GameEntry::Base();
    // A speed of 0 counts as someone else's pause only if this sink did not set 0 itself. After
    // its own freeze m_LastScale is 0, so the restore to 1 goes through; if it last set 0.5 and
    // the speed is now 0, the request is dropped.
    if (base != nullptr && base->GameSpeed() == 0.0f && m_LastScale != 0.0f) {
        return;
    }
    effects->SetTimeScale(scale);
    // Recorded only when applied, so a dropped request does not change whose pause it is taken to
    // be.
    m_LastScale = scale;
}

}  // namespace tervane
