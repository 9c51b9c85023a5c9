#pragma once

#include "framework/core/UserData.h"

#include <optional>
#include <string>

namespace engine {
class Transform;
}
namespace framework {
class SoundComponent;
}

namespace tervane {

/// Helpers on the sound player; the only writers of the persisted sound-group keys.
class SoundExtension {
public:
    /// Mutes or unmutes a group and persists "Setting.{group}Muted"; an empty or unknown group does nothing.
    static void Mute(framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute);
    /// Sets a group's volume and persists "Setting.{group}Volume"; an empty or unknown group does nothing.
    static void SetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                          float volume);
    /// The group's mute flag; true for an empty or unknown group.
    static bool IsMuted(const framework::SoundComponent& soundComponent, const std::string& soundGroupName);

    /// Plays a row of the sound table in group "Sound", following `bindingEntity` when given, at the
    /// row's volume times `volumeScale`; nullopt for an id without a row.
    static std::optional<int> PlaySound(framework::SoundComponent& soundComponent, int soundId,
                                        const engine::Transform* bindingEntity = nullptr,
                                        framework::UserData userData = {}, float volumeScale = 1.0f);
    /// Plays a row of the UI sound table in group "UISound"; nullopt for an id without a row.
    static std::optional<int> PlayUISound(framework::SoundComponent& soundComponent, int uiSoundId,
                                          framework::UserData userData = {});

    /// "Setting.{group}Muted" and "Setting.{group}Volume" for a sound group.
    static std::string MutedKey(const std::string& soundGroupName);
    static std::string VolumeKey(const std::string& soundGroupName);
};

}  // namespace tervane
