/*
 * Tracks the level number shown to the player and maps it onto the rows of the level table. The
 * number can grow past the table, in which case the rows repeat from the first. The table arrives
 * through a load event that is handled once, and changes of level are written to the settings at
 * once.
 */
#include "flow/LevelComponent.h"

#include "flow/Constant.h"
#include "flow/DRLevel.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/GameMainForm.h"

namespace tervane {

int LevelComponent::GetRealResDataLevel() const {
    // Ids run from 1, so a remainder of 0 means the last row: with 10 rows, level 23 gives 3 and
    // level 20 gives 10.
    const int remainder = m_ShowPlayerLevel % m_WholeResLevel;
    return remainder == 0 ? m_WholeResLevel : remainder;
}

int LevelComponent::GetCurrentThemeIndex() const {
    if (m_DtLevels == nullptr) {
        return 0;
    }
    const DRLevel* row = m_DtLevels->GetDataRow(GetRealResDataLevel());
    // Theme 0 stands in for a missing row as well as for a missing table.
    return row ? row->Theme() : 0;
}

void LevelComponent::SetShowLevel(int level) {
    m_ShowPlayerLevel = level;
    GameEntry::Setting()->SetInt(Constant::Setting::GameLevel, m_ShowPlayerLevel);
    SaveSettings("setting the level");
}

void LevelComponent::AddLevel() {
    ++m_ShowPlayerLevel;
    GameEntry::Setting()->SetInt(Constant::Setting::GameLevel, m_ShowPlayerLevel);
    SaveSettings("advancing the level");
}

void LevelComponent::SaveNextLevel() {
    // The member stays unchanged, so the level display and theme still belong to the current level
    // while the stored value is already one ahead.
    GameEntry::Setting()->SetInt(Constant::Setting::GameLevel, m_ShowPlayerLevel + 1);
    SaveSettings("saving the next level");
}

void LevelComponent::SetLevelUI() {
    if (auto* form = UIExtension::GetUIForm<GameMainForm>(UIFormId::GameMainForm)) {
        form->SetLevel(m_ShowPlayerLevel);
    }
}

void LevelComponent::SetLevelTable(const framework::DataTable<DRLevel>* table) {
    m_DtLevels = table;
    if (table != nullptr) {
        // An empty table counts as one level, which keeps the divisor in GetRealResDataLevel from
        // becoming zero.
        m_WholeResLevel = table->Count() > 0 ? table->Count() : 1;
    }
}

void LevelComponent::Start() {
    m_TableSubscription =
        GameEntry::Event()->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(),
                                      [this](const void* sender, const framework::GameEventArgs& args) {
                                          OnLoadDataTableSuccess(sender, args);
                                      });
}

void LevelComponent::OnDestroy() {
    if (m_TableSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(),
                                        m_TableSubscription);
        m_TableSubscription = 0;
    }
}

void LevelComponent::OnLoadDataTableSuccess(const void*, const framework::GameEventArgs& args) {
    const auto& loaded = static_cast<const framework::LoadDataTableSuccessEventArgs&>(args);
    // Other tables raise the same event, so the asset name decides; the match is a case-sensitive
    // substring.
    if (loaded.AssetName.find("Level") == std::string::npos) {
        return;
    }
    SetLevelTable(GameEntry::DataTable()->GetDataTable<DRLevel>());
    // After the first match later loads are ignored, and the zeroed id tells OnDestroy that
    // nothing is left to remove.
    GameEntry::Event()->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(), m_TableSubscription);
    m_TableSubscription = 0;
}

}  // namespace tervane
