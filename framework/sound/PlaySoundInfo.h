#pragma once

#include "framework/sound/PlaySoundParams.h"

#include <any>
#include <string>

namespace framework {

class SoundAgent;

/// Why a sound did not start.
enum class PlaySoundErrorCode {
    /// No sound group of the requested name.
    SoundGroupNotExist,
    /// The asset loader reported an error, or there is no loader.
    LoadAssetFailure,
    /// The loaded bytes are not a clip the device can decode.
    DecodeFailure,
    /// Every agent of the group was busy with a sound that may not be replaced.
    IgnoredDueToLowPriority,
    /// The device would not start the clip (no free channel, start offset past the end).
    DeviceRefused,
};

/// A sound that has started. Transient: valid during the callback only.
struct PlaySoundSuccessInfo {
    int SerialId = 0;
    std::string AssetName;
    std::string SoundGroupName;
    /// The agent playing it; stays valid until the sound ends.
    const SoundAgent* Agent = nullptr;
    std::any UserData;
};

/// A sound that will not play. Transient: valid during the callback only.
struct PlaySoundFailureInfo {
    int SerialId = 0;
    std::string AssetName;
    std::string SoundGroupName;
    PlaySoundParams Params;
    PlaySoundErrorCode ErrorCode = PlaySoundErrorCode::LoadAssetFailure;
    /// Names the asset and what went wrong.
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace framework
