#pragma once

#include "engine/core/Object.h"
#include "framework/core/UserData.h"
#include "framework/event/GameEventArgsOf.h"
#include "framework/ui/UIFormLogic.h"

#include <string>

namespace framework {

/// A form has opened.
class OpenUIFormSuccessEventArgs final : public GameEventArgsOf<OpenUIFormSuccessEventArgs> {
public:
    /// Null once the form is gone.
    UIFormLogic* UIForm() const { return m_UIForm.Get(); }
    int SerialId = 0;
    std::string UIFormAssetName;
    float Duration = 0.0f;
    framework::UserData UserData;

    void SetUIForm(UIFormLogic* form) { m_UIForm = form; }
    void Clear() override {
        m_UIForm.Reset();
        SerialId = 0;
        UIFormAssetName.clear();
        Duration = 0.0f;
        UserData = {};
    }

private:
    engine::Handle<UIFormLogic> m_UIForm;
};

/// A form that will not open; the message names the asset and the reason.
class OpenUIFormFailureEventArgs final : public GameEventArgsOf<OpenUIFormFailureEventArgs> {
public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    framework::UserData UserData;

    void Clear() override {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroupName.clear();
        PauseCoveredUIForm = false;
        ErrorMessage.clear();
        UserData = {};
    }
};

}  // namespace framework
