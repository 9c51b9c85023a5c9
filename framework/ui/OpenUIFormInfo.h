#pragma once

#include "framework/core/UserData.h"

#include <string>

namespace framework {

class UIFormLogic;

/// A form that has opened. Transient: valid during the callback only.
struct OpenUIFormSuccessInfo {
    int SerialId = 0;
    /// The form's logic; it stays valid while the form is open (see UIManager::IsValidUIForm).
    UIFormLogic* Logic = nullptr;
    std::string UIFormAssetName;
    std::string UIGroupName;
    /// Seconds of real time (as given to UIManager::Update) from the open request to the open.
    float DurationSeconds = 0.0f;
    framework::UserData UserData;
};

/// A form that will not open. Transient: valid during the callback only.
struct OpenUIFormFailureInfo {
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    /// Names the asset and what went wrong.
    std::string ErrorMessage;
    framework::UserData UserData;
};

}  // namespace framework
