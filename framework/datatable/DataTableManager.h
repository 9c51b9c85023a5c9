#pragma once

#include "engine/core/Object.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableLoadCallbacks.h"
#include "framework/datatable/DataTableParseResult.h"
#include "framework/datatable/DataTableParser.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace framework {

class ResourceManager;

/// Loads data tables through the resource loader and keeps them for lookups by row type and name.
/// Row types are registered by name ("DRLevel"); a table name picks its row type by the rule of
/// DataTableName ("Level" -> "DRLevel", "Level_Hard" -> "DRLevel" named "Hard").
/// Main thread only. Every load ends with exactly one callback, inside a later
/// `ResourceManager::Update()` for a load that reached the file, or inside the next
/// `DataTableManager::Update()` for a request refused at once (bad table name, unknown row type,
/// table already loaded or loading). A failed load keeps nothing of that table; each failure is
/// also logged, since the game only waits on it.
class DataTableManager : public engine::Object {
public:
    /// Observes `resources`, which must outlive this manager. Loads still in flight when the
    /// manager is destroyed end without a callback.
    explicit DataTableManager(ResourceManager& resources);
    ~DataTableManager() override;

    /// Makes `rowTypeName` ("DRSound") read rows as TRow. Returns false (and keeps the first) if
    /// the name is taken.
    template <DataRowType TRow>
    bool RegisterRowType(const std::string& rowTypeName) {
        RowType entry{std::type_index(typeid(TRow)), [](std::string_view content, const std::string& name,
                                                        const std::string& assetName, std::string& error) {
                          DataTableParseResult<TRow> result = ParseDataTable<TRow>(content, assetName, name);
                          error = std::move(result.error);
                          return std::unique_ptr<DataTableBase>(std::move(result.table));
                      }};
        return AddRowType(rowTypeName, std::move(entry));
    }
    /// True if a row type of that name is registered.
    bool HasRowType(std::string_view rowTypeName) const { return m_RowTypes.contains(rowTypeName); }

    /// The callbacks run at the end of every load; replaces the previous ones.
    void SetLoadCallbacks(DataTableLoadCallbacks callbacks) { m_Callbacks = std::move(callbacks); }

    /// Requests table `tableName` from asset `assetName` (".bytes" for the byte form, any other
    /// for text) at the resource loader's `priority`; `userData` comes back in the callback.
    void LoadDataTable(const std::string& tableName, const std::string& assetName, int priority,
                       std::any userData = {});

    /// The loaded table of TRow with that own name ("" for a plain table name), or null.
    template <DataRowType TRow>
    const DataTable<TRow>* GetDataTable(const std::string& name = "") const {
        auto it = m_Tables.find(TableKey(std::type_index(typeid(TRow)), name));
        return it == m_Tables.end() ? nullptr : static_cast<const DataTable<TRow>*>(it->second.get());
    }
    /// True if GetDataTable would find it.
    template <DataRowType TRow>
    bool HasDataTable(const std::string& name = "") const {
        return GetDataTable<TRow>(name) != nullptr;
    }
    /// Destroys the table; its rows become invalid. Returns false if there was none.
    template <DataRowType TRow>
    bool DestroyDataTable(const std::string& name = "") {
        return m_Tables.erase(TableKey(std::type_index(typeid(TRow)), name)) > 0;
    }

    /// Loaded tables.
    int Count() const { return static_cast<int>(m_Tables.size()); }
    /// Loads requested and not yet ended.
    int LoadingCount() const { return static_cast<int>(m_Loading.size() + m_Refusals.size()); }

    /// Reports the requests refused since the last call; call once per frame.
    void Update();

    /// Parses a table's content at once, without a manager (tests, tools); the form follows the
    /// asset name as in LoadDataTable.
    template <DataRowType TRow>
    static DataTableParseResult<TRow> ParseDataTable(std::string_view content, const std::string& assetName,
                                                     const std::string& name = "") {
        std::vector<std::unique_ptr<DataRowBase>> rows;
        DataTableParseResult<TRow> result;
        if (!DataTableParser::Parse(
                content, assetName, [] { return std::make_unique<TRow>(); }, rows, result.error)) {
            return result;
        }
        std::vector<std::unique_ptr<TRow>> typed;
        typed.reserve(rows.size());
        for (auto& row : rows) {
            // Every row came from the factory above.
            typed.emplace_back(static_cast<TRow*>(row.release()));
        }
        result.table = std::make_unique<DataTable<TRow>>(name, assetName, std::move(typed));
        return result;
    }

private:
    using TableKey = std::pair<std::type_index, std::string>;
    using TableParser = std::function<std::unique_ptr<DataTableBase>(
        std::string_view content, const std::string& name, const std::string& assetName, std::string& error)>;
    struct RowType {
        std::type_index type;
        TableParser parse;
    };
    struct Refusal {
        std::string assetName;
        std::string message;
        std::any userData;
    };

    bool AddRowType(const std::string& rowTypeName, RowType entry);
    void OnAssetLoaded(const TableKey& key, const std::string& tableName, const TableParser& parse,
                       const std::string& assetName, std::string_view bytes, float loadSeconds,
                       const std::any& userData);
    void OnAssetFailed(const TableKey& key, const std::string& tableName, const std::string& assetName,
                       const std::string& message, const std::any& userData);
    void ReportFailure(const std::string& assetName, const std::string& message,
                       const std::any& userData) const;

    ResourceManager& m_Resources;
    DataTableLoadCallbacks m_Callbacks;
    std::map<std::string, RowType, std::less<>> m_RowTypes;
    std::map<TableKey, std::unique_ptr<DataTableBase>> m_Tables;
    std::set<TableKey> m_Loading;
    std::vector<Refusal> m_Refusals;
};

}  // namespace framework
