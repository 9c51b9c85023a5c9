#include "ui/form/MenuMainForm.h"

#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "framework/component/ServiceComponents.h"
#include "ui/UIExtension.h"

namespace tervane {

MenuMainForm::MenuMainForm() {
    RegisterOperation("OnStartButtonClick", [this] { OnStartButtonClick(); });
}

void MenuMainForm::OnStartButtonClick() {
    GameEntry::Event()->Fire(this, GameStartEventArgs::Create());
    UIExtension::OpenUIForm(UIFormId::GameMainForm);
    Close(true);
}

}  // namespace tervane
