#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/UserData.h"
#include "ui/UIFormId.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string>

namespace tervane {

class UGuiForm;

/// Opens, finds and closes the game's forms by their id in the UI form table.
class UIExtension {
public:
    /// The serial id of the opening form, or nullopt for an id without a row or a second open of a
    /// single-instance form.
    static std::optional<int> OpenUIForm(UIFormId uiFormId, framework::UserData userData = {});
    static std::optional<int> OpenUIForm(int uiFormId, framework::UserData userData = {});
    /// The open form of that id (in any group when `uiGroupName` is empty), or null.
    static UGuiForm* GetUIForm(UIFormId uiFormId, const std::string& uiGroupName = {});
    template <class TForm>
    static TForm* GetUIForm(UIFormId uiFormId) {
        return dynamic_cast<TForm*>(GetUIForm(uiFormId));
    }
    /// Closes the form at once (no fade).
    static void CloseUIForm(UGuiForm* uiForm);
    /// Whether a form of that id is open.
    static bool HasUIForm(UIFormId uiFormId);

    /// The component `T` on the element at `path` below the form's root (inactive elements
    /// included), or null, logged, when the layout lacks it: forms keep working with what is there.
    template <class T, class TForm>
    static T* FindElement(TForm& form, const char* path) {
        engine::Transform* element = form.GetTransform()->Find(path);
        T* component = element ? element->GetGameObject()->template GetComponent<T>() : nullptr;
        if (component == nullptr) {
            spdlog::warn("{}: the layout has no element '{}' of the kind the form writes",
                         form.UIFormAssetName(), path);
        }
        return component;
    }
};

}  // namespace tervane
