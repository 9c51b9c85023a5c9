#pragma once

#include <string>

namespace framework {

/// What every data table shares, whatever its row type.
class DataTableBase {
public:
    DataTableBase(std::string name, std::string assetName)
        : m_Name(std::move(name)), m_AssetName(std::move(assetName)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    /// The table's own name: the part of the table name after '_' ("Hard" for "Level_Hard"),
    /// empty for a table with a plain name ("Level").
    const std::string& Name() const { return m_Name; }
    /// The asset the rows were read from.
    const std::string& AssetName() const { return m_AssetName; }
    /// Number of rows.
    virtual int Count() const = 0;

private:
    std::string m_Name;
    std::string m_AssetName;
};

}  // namespace framework
