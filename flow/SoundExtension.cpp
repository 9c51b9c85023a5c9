/*
 * Connects the sound player with the settings store and the sound tables. Muting and volume
 * changes act on the live group first, then go under a key built from the group's name and are
 * saved, so that the launch can read the same key back. Playing looks up a table row, copies its
 * values into play parameters and hands the request to the sound component. Invalid groups and ids
 * without a row end a call early, before anything is written or played.
 */
#include "flow/SoundExtension.h"

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "entity/AssetUtility.h"
#include "flow/Constant.h"
#include "flow/DRSound.h"
#include "flow/DRUISound.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"

namespace tervane {
namespace {
// Replaces the first "{0}", three characters long, with the group name: "Setting.{0}Muted" and
// "Music" give "Setting.MusicMuted". A pattern without the placeholder comes back unchanged, so
// all groups would then share one key.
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

void SoundExtension::Mute(framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                          bool mute) {
    if (soundGroupName.empty()) {
        return;
    }
    // The group is looked up before the store is touched, so a mistyped name leaves no stray key
    // in the settings.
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

bool SoundExtension::IsMuted(const framework::SoundComponent& soundComponent,
                             const std::string& soundGroupName) {
    if (soundGroupName.empty()) {
        return true;
    }
    const framework::SoundGroup* group = soundComponent.GetSoundGroup(soundGroupName);
    // The null test must stay first, as it keeps IsMuted from being called on a group that does
    // not exist.
    return group == nullptr || group->IsMuted();
}

std::optional<int> SoundExtension::PlaySound(framework::SoundComponent& soundComponent, int soundId,
                                             const engine::Transform* bindingEntity,
                                             framework::UserData userData, float volumeScale) {
    const auto* table = GameEntry::DataTable()->GetDataTable<DRSound>();
    const DRSound* row = table ? table->GetDataRow(soundId) : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    // The scale applies to this one play and leaves the row as it is: a row volume of 0.8 with a
    // scale of 0.5 plays at 0.4.
    params.VolumeInSoundGroup = row->Volume() * volumeScale;
    params.SpatialBlend = row->SpatialBlend();
    framework::SoundPositionGetter position;
    if (bindingEntity != nullptr) {
        // The sound follows the entity while it lives; a gone entity leaves it where it was heard last.
        engine::Handle<const engine::Transform> follow(bindingEntity);
        // Starting from the current position gives the getter an answer even if the entity is gone
        // before the first call. The position sits behind a shared pointer because the lambda is
        // not mutable and could not update a value it had captured directly; copies of the getter
        // also share it.
        auto last = std::make_shared<glm::vec3>(bindingEntity->GetPosition());
        position = [follow, last]() {
            if (const engine::Transform* transform = follow.Get()) {
                *last = transform->GetPosition();
            }
            return *last;
        };
    }
    return soundComponent.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound",
                                    Constant::AssetPriority::SoundAsset, params,
                                    std::any(std::move(userData)), std::move(position));
}

std::optional<int> SoundExtension::PlayUISound(framework::SoundComponent& soundComponent, int uiSoundId,
                                               framework::UserData userData) {
    const auto* table = GameEntry::DataTable()->GetDataTable<DRUISound>();
    const DRUISound* row = table ? table->GetDataRow(uiSoundId) : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    framework::PlaySoundParams params;
    params.Priority = row->Priority();
    // A UI sound plays once: looping is fixed here and not taken from the row, and no position
    // getter is passed.
    params.Loop = false;
    params.VolumeInSoundGroup = row->Volume();
    return soundComponent.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound",
                                    Constant::AssetPriority::UISoundAsset, params,
                                    std::any(std::move(userData)));
}

}  // namespace tervane
