#pragma once

#include "framework/datatable/DataTable.h"

#include <memory>
#include <string>

namespace framework {

/// A parsed table, or the message of the first bad row ("<asset>:<line>: column <n> (<field>): ...").
template <DataRowType TRow>
struct DataTableParseResult {
    std::unique_ptr<DataTable<TRow>> table;
    std::string error;

    bool Ok() const { return table != nullptr; }
};

}  // namespace framework
