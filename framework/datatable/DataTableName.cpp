/*
 * Splits a table name at its single '_' and prefixes the first part with "DR". The checks run in
 * order, so `error` gives the first rule broken.
 */
#include "framework/datatable/DataTableName.h"

#include <algorithm>

namespace framework {

std::optional<DataTableName> DataTableName::Parse(std::string_view tableName, std::string& error) {
    if (tableName.empty()) {
        error = "the table name is empty";
        return std::nullopt;
    }
    const auto underscores = std::count(tableName.begin(), tableName.end(), '_');
    if (underscores > 1) {
        error = "the table name has more than one '_'";
        return std::nullopt;
    }
    const size_t split = tableName.find('_');
    // Without a '_', `split` is npos and substr takes the whole name.
    const std::string_view type = tableName.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : tableName.substr(split + 1);
    if (type.empty()) {
        error = "the table name has nothing before its '_'";
        return std::nullopt;
    }
    // Testing `split` tells "Level", whose empty own name is allowed, from "Level_", which is
    // refused.
    if (split != std::string_view::npos && name.empty()) {
        error = "the table name has nothing after its '_'";
        return std::nullopt;
    }
    return DataTableName{"DR" + std::string(type), std::string(name)};
}

}  // namespace framework
