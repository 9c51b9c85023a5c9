#pragma once

#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataTableBase.h"

#include <concepts>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framework {

/// Row types a table can hold.
template <class TRow>
concept DataRowType = std::derived_from<TRow, DataRowBase> && std::default_initializable<TRow>;

/// A read-only table of rows of one type, in file order, with unique ids. Row pointers stay valid
/// for the table's life.
template <DataRowType TRow>
class DataTable final : public DataTableBase {
public:
    /// Takes the rows; their ids must be unique (the parser guarantees it).
    DataTable(std::string name, std::string assetName, std::vector<std::unique_ptr<TRow>> rows)
        : DataTableBase(std::move(name), std::move(assetName)), m_Rows(std::move(rows)) {
        for (const auto& row : m_Rows) {
            m_ById.emplace(row->Id(), row.get());
            if (!m_MinIdRow || row->Id() < m_MinIdRow->Id()) {
                m_MinIdRow = row.get();
            }
            if (!m_MaxIdRow || row->Id() > m_MaxIdRow->Id()) {
                m_MaxIdRow = row.get();
            }
        }
    }

    int Count() const override { return static_cast<int>(m_Rows.size()); }

    /// The row with that id, or null.
    const TRow* GetDataRow(int id) const {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    /// True if a row has that id.
    bool HasDataRow(int id) const { return m_ById.contains(id); }

    /// Every row, in file order.
    std::vector<const TRow*> GetAllDataRows() const {
        std::vector<const TRow*> rows;
        rows.reserve(m_Rows.size());
        for (const auto& row : m_Rows) {
            rows.push_back(row.get());
        }
        return rows;
    }

    /// The rows the predicate accepts, in file order.
    std::vector<const TRow*> GetDataRows(const std::function<bool(const TRow&)>& predicate) const {
        std::vector<const TRow*> rows;
        for (const auto& row : m_Rows) {
            if (predicate(*row)) {
                rows.push_back(row.get());
            }
        }
        return rows;
    }

    /// The row with the smallest id, or null for an empty table.
    const TRow* MinIdDataRow() const { return m_MinIdRow; }
    /// The row with the largest id, or null for an empty table.
    const TRow* MaxIdDataRow() const { return m_MaxIdRow; }

private:
    std::vector<std::unique_ptr<TRow>> m_Rows;
    std::unordered_map<int, const TRow*> m_ById;
    const TRow* m_MinIdRow = nullptr;
    const TRow* m_MaxIdRow = nullptr;
};

}  // namespace framework
