/*
 * Turns the table manager's load callbacks into framework events. A request's user data travels
 * through the manager inside a std::any, and FromAny unpacks it again when the result is
 * delivered.
 */
#include "framework/component/DataTableComponent.h"

#include "framework/component/LoadEvents.h"
#include "framework/component/ServiceComponents.h"

#include <any>

namespace framework {
namespace {
// The pointer form of any_cast yields null on a type mismatch instead of throwing, so an empty or
// foreign value becomes a default UserData.
UserData FromAny(const std::any& value) {
    const auto* userData = std::any_cast<UserData>(&value);
    return userData ? *userData : UserData{};
}
}  // namespace

DataTableComponent::DataTableComponent(ResourceManager& resources, EventComponent& events)
    : m_Events(events), m_Manager(std::make_unique<DataTableManager>(resources)) {
    // The callbacks capture this component and are set in the constructor, so they are in place
    // before LoadDataTable can be called.
    m_Manager->SetLoadCallbacks({
        .success =
            [this](const std::string& tableName, const std::string& assetName, float duration,
                   const std::any& userData) {
                auto* args = m_Events.Acquire<LoadDataTableSuccessEventArgs>();
                args->AssetName = assetName;
                args->DataTableName = tableName;
                args->Duration = duration;
                args->UserData = FromAny(userData);
                m_Events.Fire(this, args);
            },
        .failure =
            [this](const std::string& assetName, const std::string& message, const std::any& userData) {
                // The failure callback receives no table name, so listeners must recognise the
                // load by its asset name or user data.
                auto* args = m_Events.Acquire<LoadDataTableFailureEventArgs>();
                args->AssetName = assetName;
                args->ErrorMessage = message;
                args->UserData = FromAny(userData);
                m_Events.Fire(this, args);
            },
    });
}

DataTableComponent::~DataTableComponent() = default;

void DataTableComponent::LoadDataTable(const std::string& tableName, const std::string& assetName, int priority,
                                       UserData userData) {
    // The std::any must hold exactly a UserData, since FromAny looks for that type alone.
    m_Manager->LoadDataTable(tableName, assetName, priority, std::any(std::move(userData)));
}

}  // namespace framework
