/*
 * Teaches the component registry to read the components that form layouts name. Most of them have
 * no settings, so one template serves them; the binder instead walks a list of bindings and joins
 * element events to operations of the form on the root. That join is by name: the listener keeps a
 * handle to the form and the operation's name, and resolves both when the event fires. The form
 * logic must therefore be on the root, with its operations registered, before the binder runs.
 */
#include "ui/UIFormTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "ui/CommonButton.h"
#include "ui/form/ConstantForm.h"
#include "ui/form/EffectCoinForm.h"
#include "ui/form/GameExitForm.h"
#include "ui/form/GameMainForm.h"
#include "ui/form/GameResultForms.h"
#include "ui/form/GameSettleForm.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/PlainForm.h"
#include "ui/form/SceneChangeForm.h"
#include "ui/form/TestAdForm.h"
#include "ui/form/TutorialsForm.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tervane {
namespace {
constexpr int ButtonClickSoundId = 1;  // row of the UI sound table

// Registers a component that takes nothing from its layout entry. The empty list of known fields
// means that no setting is expected, and anything the check finds goes through the context, as the
// reader itself returns true.
template <class T>
void RegisterPlain(engine::ComponentRegistry& registry, const char* name) {
    if (registry.Has(name)) {
        return;
    }
    registry.Register<T>(name, [](T&, const nlohmann::json& settings, engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {}, context);
        return true;
    });
}

// A path of "Panel/Ok" gives "element 'Panel/Ok'"; an empty path, which stands for the root, gives
// "element ''".
std::string ElementLabel(const std::string& path) {
    std::string label = "element '";
    label.append(path).append("'");
    return label;
}

// Finds the event a binding names on its element: a CommonButton's "onClick" or "onHover", or a plain
// button's "onClick".
engine::ui::UiEvent* FindEvent(engine::GameObject& object, const std::string& event) {
    // CommonButton is tried first, and an event it does not offer falls through to the plain
    // button. "onHover" on an element with only a plain button therefore ends in null, which the
    // binder reports as an error.
    if (auto* button = object.GetComponent<CommonButton>()) {
        if (event == "onClick") {
            return &button->OnClick();
        }
        if (event == "onHover") {
            return &button->OnHover();
        }
    }
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        if (event == "onClick") {
            return &button->OnClick();
        }
    }
    return nullptr;
}

// Bad bindings are collected in the context instead of ending the loop, so one load reports them
// all, and the good ones between them are still connected. Only a root without form logic stops
// the work at once.
bool BindLayout(engine::GameObject& root, const nlohmann::json& settings,
                engine::PrefabReadContext& context) {
    auto* form = root.GetComponent<UGuiForm>();
    if (form == nullptr) {
        context.AddError("the layout has bindings but its root carries no form logic");
        return false;
    }
    const auto bindings = settings.find("bindings");
    // A layout without a "bindings" array is accepted as having nothing to connect.
    if (bindings == settings.end() || !bindings->is_array()) {
        return true;
    }
    // The listeners outlive this call and may fire after the form is gone, so they hold a handle
    // and test it instead of keeping the raw pointer.
    engine::Handle<UGuiForm> handle(form);
    for (const auto& binding : *bindings) {
        // A missing key reads as an empty string: without a path the root itself is the target,
        // and without an event FindEvent finds nothing, so the binding is reported. A key holding
        // something other than a string makes value() throw.
        const std::string path = binding.value("path", "");
        const std::string event = binding.value("event", "");
        const std::string operation = binding.value("operation", "");
        engine::Transform* target = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
        // The message grows in steps, for example "element 'Panel/Ok': onClick: no operation 'Go'
        // on this form".
        std::string message = ElementLabel(path);
        message.append(": ").append(event).append(": ");
        if (form->FindOperation(operation) == nullptr) {
            message.append("no operation '").append(operation).append("' on this form");
            context.AddError(message);
            continue;
        }
        engine::ui::UiEvent* source = target ? FindEvent(*target->GetGameObject(), event) : nullptr;
        if (source == nullptr) {
            message.append("the element has no such event (CommonButton: onClick, onHover; button: onClick)");
            context.AddError(message);
            continue;
        }
        // Every press answers with the click of the UI sound table; hovering stays silent.
        const int clickSound = event == "onClick" ? ButtonClickSoundId : 0;
        // Looked up at each call, so that a form re-registering an operation is followed.
        source->AddListener([handle, operation, clickSound] {
            // The sound is requested before the operation is looked up, so a press is heard even
            // when the form no longer has that operation.
            if (UGuiForm* live = handle.Get()) {
                if (clickSound != 0) {
                    live->PlayUISound(clickSound);
                }
                if (const UGuiForm::Operation* callback = live->FindOperation(operation)) {
                    (*callback)();
                }
            }
        });
    }
    // The answer comes from the context and not from a local flag, so errors already recorded
    // there before this call also make it false.
    return !context.HasErrors();
}

}  // namespace

void RegisterUIComponentTypes(engine::ComponentRegistry& registry) {
    RegisterPlain<ConstantForm>(registry, "ConstantForm");
    RegisterPlain<MenuMainForm>(registry, "MenuMainForm");
    RegisterPlain<GameMainForm>(registry, "GameMainForm");
    RegisterPlain<SceneChangeForm>(registry, "SceneChangeForm");
    // These get their own logic with the settlement, pause and coin screens.
    RegisterPlain<GameSettleForm>(registry, "GameSettleForm");
    RegisterPlain<EffectCoinForm>(registry, "EffectCoinForm");
    RegisterPlain<GameExitForm>(registry, "GameExitForm");
    RegisterPlain<GameFailedForm>(registry, "GameFailedForm");
    RegisterPlain<GameSuccessForm>(registry, "GameSuccessForm");
    RegisterPlain<TutorialsForm>(registry, "TutorialsForm");
    RegisterPlain<TestAdForm>(registry, "TestAdForm");
    // Has() tests the name and not the type, so one class can stand behind both names.
    for (const char* name : {"SettingForm", "TestBannerForm"}) {
        RegisterPlain<PlainForm>(registry, name);
    }
    RegisterPlain<CommonButton>(registry, "CommonButton");
    if (!registry.Has("UiLayoutBindings")) {
        registry.Register("UiLayoutBindings", BindLayout);
    }
}

}  // namespace tervane
