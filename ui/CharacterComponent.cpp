/*
 * Tracks two positions in the character roster, the one on display and the one chosen to play, and
 * moves between them. Start subscribes to the table-load event, and its handler fills the rows and
 * their count, which Next and Last need to wrap. Stepping changes the displayed index, shows that
 * character, then lets ChooseRealPlayer copy the index to the chosen one if it is unlocked. A
 * locked character can therefore be on display while the earlier choice stays in force. New
 * unlocks and choices are saved to the settings as they happen.
 */
#include "ui/CharacterComponent.h"

#include "engine/core/Engine.h"
#include "entity/DisplayComponent.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/SettingWriter.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "ui/DRCharacter.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace tervane {

void CharacterComponent::SetChooseIndex(int32_t chooseIndex) {
    m_NowPlayerCharacterIndex = chooseIndex;
    m_NowDisplayCharacterIndex = chooseIndex;
}

void CharacterComponent::Next() {
    ++m_NowDisplayCharacterIndex;
    // Indices are 1-based, so the count itself is valid: with 5 characters, 5 steps to 6 and wraps
    // to 1.
    if (m_NowDisplayCharacterIndex > m_AllCharacterNum) {
        m_NowDisplayCharacterIndex = 1;
    }
    ShowDisplay();
    ChooseRealPlayer();
}

void CharacterComponent::Last() {
    --m_NowDisplayCharacterIndex;
    if (m_NowDisplayCharacterIndex <= 0) {
        m_NowDisplayCharacterIndex = m_AllCharacterNum;
    }
    ShowDisplay();
    ChooseRealPlayer();
}

// The unlocked list is checked before the table, so an unlocked character gives {0, 0} even if its
// row is missing. Otherwise the sign of the row's Value picks the kind: 500 gives {1, 500}, a coin
// price, and -3 gives {2, 3}, an ad price with the sign removed.
std::optional<UnlockState> CharacterComponent::GetUnlockState() const {
    if (IsUnlocked(m_NowDisplayCharacterIndex)) {
        return UnlockState{0, 0};
    }
    const DRCharacter* row = FindRow(m_NowDisplayCharacterIndex + m_BaseIndex);
    if (row == nullptr) {
        spdlog::error("Character {} has no row {} in the character table", m_NowDisplayCharacterIndex,
                      m_NowDisplayCharacterIndex + m_BaseIndex);
        return std::nullopt;
    }
    if (row->Value() < 0) {
        return UnlockState{2, -row->Value()};
    }
    return UnlockState{1, row->Value()};
}

void CharacterComponent::UnlockNowDisplayedSuccess() {
    if (IsUnlocked(m_NowDisplayCharacterIndex)) {
        return;
    }
    // The index must join the list before ChooseRealPlayer runs, because that method checks the
    // same list and would otherwise leave the choice unchanged.
    m_AllUnlockedIndex.push_back(m_NowDisplayCharacterIndex);
    GameEntry::Setting()->SetObject(Constant::Setting::UnlockedCharacter, nlohmann::json(m_AllUnlockedIndex));
    SaveSettings("unlocking a character");
    ChooseRealPlayer();
}

void CharacterComponent::ChooseRealPlayer() {
    if (!IsUnlocked(m_NowDisplayCharacterIndex)) {
        return;
    }
    m_NowPlayerCharacterIndex = m_NowDisplayCharacterIndex;
    GameEntry::Setting()->SetInt(Constant::Setting::ChooseCharacter, m_NowPlayerCharacterIndex);
    SaveSettings("choosing a character");
}

void CharacterComponent::ShowDisplay() {
    GameEntry::Display()->DisplayCharacter(GetCharacterTypeIdAtNum(m_NowDisplayCharacterIndex));
}

void CharacterComponent::ShowPlayer() {
    GameEntry::Display()->DisplayCharacter(GetPlayerCharacterTypeId());
}

int32_t CharacterComponent::GetRandomCharacterTypeId() const {
    return m_BaseIndex + engine::Engine::Current()->GetRandom().Range(1, 6);
}

// Rows are borrowed pointers that this component never deletes, so they must stay valid while it
// holds them. The count follows the rows here, which keeps the wrap limit in step with the table.
void CharacterComponent::SetCharacterRows(std::vector<const DRCharacter*> rows) {
    m_DrCharacter = std::move(rows);
    m_AllCharacterNum = static_cast<int32_t>(m_DrCharacter.size());
}

void CharacterComponent::Start() {
    m_TableSubscription =
        GameEntry::Event()->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(),
                                      [this](const void* sender, const framework::GameEventArgs& args) {
                                          OnLoadDataTableSuccess(sender, args);
                                      });
}

void CharacterComponent::OnDestroy() {
    // Zero means no live subscription, either because Start has not run or because the table has
    // already arrived. The handler captures this, so a live one must not outlast the component.
    if (m_TableSubscription != 0 && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(),
                                        m_TableSubscription);
        m_TableSubscription = 0;
    }
}

void CharacterComponent::OnLoadDataTableSuccess(const void*, const framework::GameEventArgs& args) {
    const auto& loaded = static_cast<const framework::LoadDataTableSuccessEventArgs&>(args);
    // The event announces other tables too, so the asset name picks out the character table.
    if (loaded.AssetName.find("/Character.txt") == std::string::npos) {
        return;
    }
    const auto* table = GameEntry::DataTable()->GetDataTable<DRCharacter>();
    if (table != nullptr) {
        std::vector<const DRCharacter*> rows;
        for (const auto* row : table->GetAllDataRows()) {
            rows.push_back(row);
        }
        SetCharacterRows(std::move(rows));
    }
    GameEntry::Event()->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(), m_TableSubscription);
    // Zeroing the id tells OnDestroy that the subscription has already ended.
    m_TableSubscription = 0;
}

bool CharacterComponent::IsUnlocked(int32_t index) const {
    return std::find(m_AllUnlockedIndex.begin(), m_AllUnlockedIndex.end(), index) != m_AllUnlockedIndex.end();
}

// Matches on the row's id, not its position, so the order of rows in the table does not matter
// here.
const DRCharacter* CharacterComponent::FindRow(int32_t typeId) const {
    for (const DRCharacter* row : m_DrCharacter) {
        if (row->Id() == typeId) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace tervane
