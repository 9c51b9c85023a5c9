#include "flow/SoundExtension.h"

#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"

namespace tervane {
namespace {
std::string FillGroup(std::string_view pattern, const std::string& group) {
    std::string key(pattern);
    const auto at = key.find("{0}");
    if (at != std::string::npos) {
        key.replace(at, 3, group);
    }
    return key;
}
}  // namespace

std::string SoundExtension::MutedKey(const std::string& soundGroupName) {
    return FillGroup(Constant::Setting::SoundGroupMuted, soundGroupName);
}

std::string SoundExtension::VolumeKey(const std::string& soundGroupName) {
    return FillGroup(Constant::Setting::SoundGroupVolume, soundGroupName);
}

void SoundExtension::Mute(framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute) {
    if (soundGroupName.empty()) {
        return;
    }
    framework::SoundGroup* group = soundComponent.GetSoundGroup(soundGroupName);
    if (group == nullptr) {
        return;
    }
    group->SetMute(mute);
    GameEntry::Setting()->SetBool(MutedKey(soundGroupName), mute);
    SaveSettings("muting a sound group");
}

void SoundExtension::SetVolume(framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                               float volume) {
    if (soundGroupName.empty()) {
        return;
    }
    framework::SoundGroup* group = soundComponent.GetSoundGroup(soundGroupName);
    if (group == nullptr) {
        return;
    }
    group->SetVolume(volume);
    GameEntry::Setting()->SetFloat(VolumeKey(soundGroupName), volume);
    SaveSettings("changing a sound group's volume");
}

bool SoundExtension::IsMuted(const framework::SoundComponent& soundComponent, const std::string& soundGroupName) {
    if (soundGroupName.empty()) {
        return true;
    }
    const framework::SoundGroup* group = soundComponent.GetSoundGroup(soundGroupName);
    return group == nullptr || group->IsMuted();
}

}  // namespace tervane
