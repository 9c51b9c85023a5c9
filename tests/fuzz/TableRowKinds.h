#pragma once

#include "framework/datatable/RowContext.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tervane::fuzz {

/// One of the game's data-table row types, as the fuzz targets and their seed maker see it.
struct TableRowKind {
    std::string_view rowTypeName;  ///< "DRLevel"
    std::string_view tableName;    ///< "Level": the asset is DataTables/Level.txt
    /// Parses a whole table as the data-table manager does; on failure the message is in `error`.
    /// The asset name picks the form (".bytes" or text). Returns the number of rows, or -1.
    int (*parse)(std::string_view content, const std::string& assetName, std::string& error);
    /// Reads one text line as this row type and writes the same fields in the byte form; false
    /// with the error in `context` if the line is not a valid row.
    bool (*toBytes)(std::string_view line, framework::RowContext& context, std::string& bytes);
};

/// Every row type the game registers, in registration order.
std::span<const TableRowKind> TableRowKinds();

/// The kind of that row type name, or null.
const TableRowKind* FindTableRowKind(std::string_view rowTypeName);

/// One fuzz input of a table: its first line names a row type ("DRLevel"), the rest is the table
/// read as the asset `assetName` (whose extension picks the form). Checks that the table either
/// loads or says why, naming the asset; returns -1 for inputs that name no row type.
int FuzzTableInput(const std::uint8_t* data, std::size_t size, const std::string& assetName);

}  // namespace tervane::fuzz
