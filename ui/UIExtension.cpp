/*
 * Turns form ids into asset names through the UI form table and passes the work to the UI
 * component, which knows forms by asset name alone. Opening and finding both start at FindRow, so
 * an id without a row ends there with a warning and an empty result. The rest of the row decides
 * the group, whether a second instance may exist, and whether covered forms pause.
 */
#include "ui/UIExtension.h"

#include "entity/AssetUtility.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/UIComponent.h"
#include "framework/ui/UIGroup.h"
#include "ui/DRUIForm.h"
#include "ui/UGuiForm.h"

#include <spdlog/spdlog.h>

namespace tervane {
namespace {
const DRUIForm* FindRow(int uiFormId) {
    const auto* table = GameEntry::DataTable()->GetDataTable<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(uiFormId) : nullptr;
    if (row == nullptr) {
        spdlog::warn("The UI form table has no row {}", uiFormId);
    }
    return row;
}
}  // namespace

std::optional<int> UIExtension::OpenUIForm(UIFormId uiFormId, framework::UserData userData) {
    return OpenUIForm(static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(int uiFormId, framework::UserData userData) {
    const DRUIForm* row = FindRow(uiFormId);
    if (row == nullptr) {
        return std::nullopt;
    }
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    auto* ui = GameEntry::UI();
    // A form still loading counts like an open one, so two quick requests give one form. The
    // refused caller gets nullopt, not the serial id of the first request.
    if (!row->AllowMultiInstance() && (ui->IsLoadingUIForm(assetName) || ui->HasUIForm(assetName))) {
        return std::nullopt;
    }
    return ui->OpenUIForm(assetName, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                          row->PauseCoveredUIForm(), std::move(userData));
}

UGuiForm* UIExtension::GetUIForm(UIFormId uiFormId, const std::string& uiGroupName) {
    const DRUIForm* row = FindRow(static_cast<int>(uiFormId));
    if (row == nullptr) {
        return nullptr;
    }
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    auto* ui = GameEntry::UI();
    framework::UIFormLogic* form = nullptr;
    // An unknown group name leaves the form null, and the cast below keeps null as null. A form
    // that is not a UGuiForm also comes out as null.
    if (uiGroupName.empty()) {
        form = ui->GetUIForm(assetName);
    } else if (auto* group = ui->GetUIGroup(uiGroupName)) {
        form = group->GetUIForm(assetName);
    }
    return dynamic_cast<UGuiForm*>(form);
}

void UIExtension::CloseUIForm(UGuiForm* uiForm) {
    GameEntry::UI()->CloseUIForm(uiForm);
}

bool UIExtension::HasUIForm(UIFormId uiFormId) {
    return GetUIForm(uiFormId) != nullptr;
}

}  // namespace tervane
