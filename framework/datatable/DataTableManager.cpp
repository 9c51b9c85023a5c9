/*
 * Turns a table request into a stored table in two stages. LoadDataTable checks the request and
 * reserves its key in m_Loading, then hands the resource loader callbacks that carry the key and
 * the row type's parser. When the asset arrives, OnAssetLoaded frees the key, parses the bytes and
 * stores the table. Requests refused up front never reach the loader; they wait in m_Refusals
 * until Update reports them.
 */
#include "framework/datatable/DataTableManager.h"

#include "framework/datatable/DataTableName.h"
#include "framework/resource/ResourceManager.h"

#include <spdlog/spdlog.h>

#include <chrono>

namespace framework {

DataTableManager::DataTableManager(ResourceManager& resources) : m_Resources(resources) {}

DataTableManager::~DataTableManager() = default;

bool DataTableManager::AddRowType(const std::string& rowTypeName, RowType entry) {
    if (m_RowTypes.contains(rowTypeName)) {
        spdlog::warn("data-table row type '{}' is already registered; the first registration stays",
                     rowTypeName);
        return false;
    }
    m_RowTypes.emplace(rowTypeName, std::move(entry));
    return true;
}

// 1. Split the table name into row type and own name; refuse a name the rule rejects.
// 2. Find the registered row type; refuse an unknown one.
// 3. Refuse a table that is already loaded or on its way.
// 4. Ask the resource loader for the asset; the rows are parsed when it arrives.
void DataTableManager::LoadDataTable(const std::string& tableName, const std::string& assetName, int priority,
                                     std::any userData) {
    // Queues the refusal instead of calling back, so the caller doesn't get its failure callback
    // while still inside LoadDataTable. It moves userData away, so each path must return right
    // after calling it.
    auto refuse = [&](const std::string& why) {
        const std::string message =
            "data table '" + tableName + "' (asset '" + assetName + "') is not loaded: " + why;
        spdlog::error("{}", message);
        m_Refusals.push_back({assetName, message, std::move(userData)});
    };

    std::string error;
    const std::optional<DataTableName> parts = DataTableName::Parse(tableName, error);
    if (!parts) {
        refuse(error);
        return;
    }
    auto rowType = m_RowTypes.find(parts->rowTypeName);
    if (rowType == m_RowTypes.end()) {
        refuse("no row type '" + parts->rowTypeName + "' is registered");
        return;
    }
    // The key holds the C++ row type, not its registered name. "Level" and "Level_Hard" differ
    // only in the second half ("" and "Hard"), while two registered names for the same TRow would
    // compete for the same keys.
    TableKey key(rowType->second.type, parts->name);
    if (m_Tables.contains(key)) {
        refuse("a table of that name is already loaded");
        return;
    }
    if (m_Loading.contains(key)) {
        refuse("a table of that name is already loading");
        return;
    }
    // Reserved before the load starts, so a second request for the same table is refused while
    // this one is in flight. Both end handlers must release it, or the table could not be
    // requested again.
    m_Loading.insert(key);

    // The callbacks can outlive the manager, so they hold a handle and do nothing once it yields
    // null; a captured `this` would dangle.
    engine::Handle<DataTableManager> self(this);
    TableParser parse = rowType->second.parse;
    LoadAssetCallbacks callbacks;
    callbacks.success = [self, key, tableName, parse](const std::string& loadedName, std::string bytes,
                                                      float seconds, const std::any& data) {
        if (DataTableManager* manager = self.Get()) {
            manager->OnAssetLoaded(key, tableName, parse, loadedName, bytes, seconds, data);
        }
    };
    callbacks.failure = [self, key, tableName](const std::string& failedName, LoadStatus,
                                               const std::string& message, const std::any& data) {
        if (DataTableManager* manager = self.Get()) {
            manager->OnAssetFailed(key, tableName, failedName, message, data);
        }
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks), std::move(userData));
}

void DataTableManager::OnAssetLoaded(const TableKey& key, const std::string& tableName,
                                     const TableParser& parse, const std::string& assetName,
                                     std::string_view bytes, float loadSeconds, const std::any& userData) {
    // Released before parsing and before the callbacks run, so a failure callback can request the
    // same table again at once.
    m_Loading.erase(key);
    const auto parseStart = std::chrono::steady_clock::now();
    std::string error;
    std::unique_ptr<DataTableBase> table = parse(bytes, key.second, assetName, error);
    if (!table) {
        ReportFailure(assetName, error, userData);
        return;
    }
    // Stored before the success callback, which can therefore already find the table through
    // GetDataTable.
    m_Tables[key] = std::move(table);
    // Loading and parsing times add up: a 0.20 s load and a 0.05 s parse are reported as 0.25 s.
    const float seconds =
        loadSeconds + std::chrono::duration<float>(std::chrono::steady_clock::now() - parseStart).count();
    if (m_Callbacks.success) {
        m_Callbacks.success(tableName, assetName, seconds, userData);
    }
}

void DataTableManager::OnAssetFailed(const TableKey& key, const std::string& tableName,
                                     const std::string& assetName, const std::string& message,
                                     const std::any& userData) {
    m_Loading.erase(key);
    ReportFailure(assetName, "data table '" + tableName + "' is not loaded: " + message, userData);
}

void DataTableManager::ReportFailure(const std::string& assetName, const std::string& message,
                                     const std::any& userData) const {
    // Whoever listens reports the failure in its own terms; with nobody listening, the log must.
    if (m_Callbacks.failure) {
        m_Callbacks.failure(assetName, message, userData);
    } else {
        spdlog::error("{}", message);
    }
}

void DataTableManager::Update() {
    // Refusals made by the callbacks below wait for the next Update().
    std::vector<Refusal> refusals;
    // Emptying the member first also keeps a LoadDataTable call made inside a callback from
    // growing the vector this loop walks.
    refusals.swap(m_Refusals);
    for (const auto& refusal : refusals) {
        // With no failure callback the refusal is simply dropped here, as LoadDataTable has
        // already logged it.
        if (m_Callbacks.failure) {
            m_Callbacks.failure(refusal.assetName, refusal.message, refusal.userData);
        }
    }
}

}  // namespace framework
