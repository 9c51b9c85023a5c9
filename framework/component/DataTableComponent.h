#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/core/UserData.h"
#include "framework/datatable/DataTableManager.h"

#include <memory>
#include <string>

namespace framework {

class EventComponent;
class ResourceManager;

/// The data-table manager as a service: tables load through the resource loader, and each load
/// ends with a data-table load success or failure event carrying the request's user data.
class DataTableComponent final : public GameFrameworkComponent {
public:
    DataTableComponent(ResourceManager& resources, EventComponent& events);
    ~DataTableComponent() override;

    /// Registers the row type read for tables named after it ("DRLevel" reads "Level").
    template <DataRowType TRow>
    bool RegisterRowType(const std::string& rowTypeName) {
        return m_Manager->RegisterRowType<TRow>(rowTypeName);
    }
    /// Starts loading a table; the result arrives as an event on a later frame.
    void LoadDataTable(const std::string& tableName, const std::string& assetName, int priority,
                       UserData userData);
    /// The loaded table of that row type and name, or null.
    template <DataRowType TRow>
    const DataTable<TRow>* GetDataTable(const std::string& name = "") const {
        return m_Manager->GetDataTable<TRow>(name);
    }
    template <DataRowType TRow>
    bool HasDataTable(const std::string& name = "") const {
        return m_Manager->HasDataTable<TRow>(name);
    }
    int Count() const { return m_Manager->Count(); }
    DataTableManager& Manager() { return *m_Manager; }

    /// Delivers finished loads; run by the framework's frame update.
    void Tick() { m_Manager->Update(); }

private:
    EventComponent& m_Events;
    std::unique_ptr<DataTableManager> m_Manager;
};

}  // namespace framework
