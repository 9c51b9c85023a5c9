#pragma once

#include "framework/datatable/DataRowBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// Turns a table asset's content into rows, whatever the row type.
/// Text form (any asset not ending in ".bytes"): one row per line, "\n" or "\r\n"; a leading UTF-8
/// byte-order mark is skipped; blank lines (nothing, or only spaces and tabs) and lines whose first
/// column starts with '#' (headers, comments) are skipped.
/// Byte form (".bytes"): rows one after another, each prefixed by its byte length as a 7-bit
/// encoded integer.
/// The first bad row, or a row whose id repeats an earlier one, fails the whole table.
class DataTableParser {
public:
    using RowFactory = std::function<std::unique_ptr<DataRowBase>()>;

    /// True if the asset holds the byte form.
    static bool IsByteForm(std::string_view assetName);

    /// Fills `rows` in file order and returns true; on a bad row returns false, leaves `rows` empty
    /// and puts the message (naming asset, line or byte offset, column and field) in `error`.
    static bool Parse(std::string_view content, const std::string& assetName, const RowFactory& makeRow,
                      std::vector<std::unique_ptr<DataRowBase>>& rows, std::string& error);

private:
    static bool ParseText(std::string_view content, const std::string& assetName, const RowFactory& makeRow,
                          std::vector<std::unique_ptr<DataRowBase>>& rows, std::string& error);
    static bool ParseBytes(std::string_view content, const std::string& assetName, const RowFactory& makeRow,
                           std::vector<std::unique_ptr<DataRowBase>>& rows, std::string& error);
};

}  // namespace framework
