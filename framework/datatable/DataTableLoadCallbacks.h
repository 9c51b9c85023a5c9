#pragma once

#include <any>
#include <functional>
#include <string>

namespace framework {

/// Called on the main thread when a table has loaded; `tableName` is the name passed to
/// LoadDataTable ("Level_Hard"), `durationSeconds` runs from the request to the end of parsing.
using DataTableLoadSuccessCallback =
    std::function<void(const std::string& tableName, const std::string& assetName, float durationSeconds,
                       const std::any& userData)>;

/// Called on the main thread when a table could not be loaded; the message says why, naming
/// asset, line, column and field for a bad row.
using DataTableLoadFailureCallback = std::function<void(
    const std::string& assetName, const std::string& errorMessage, const std::any& userData)>;

/// What the data-table manager calls when any table load ends; either may be empty.
struct DataTableLoadCallbacks {
    DataTableLoadSuccessCallback success;
    DataTableLoadFailureCallback failure;
};

}  // namespace framework
