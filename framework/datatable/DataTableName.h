#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

/// The row type and own name a table name stands for. The part before the first '_' prefixed by
/// "DR" names the row type; the part after it is the table's own name, so that several tables of
/// one row type can coexist: "Level" is row type "DRLevel" with an empty name, "Level_Hard" is
/// "DRLevel" named "Hard".
struct DataTableName {
    std::string rowTypeName;
    std::string name;

    /// The parts of `tableName`, or nothing with the reason in `error` when the name is empty,
    /// has more than one '_', or has nothing before or after its '_'.
    static std::optional<DataTableName> Parse(std::string_view tableName, std::string& error);
};

}  // namespace framework
