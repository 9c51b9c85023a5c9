#pragma once

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/TextRowReader.h"

namespace framework {

/// Base of a row type that reads both forms with one field list:
/// `class DRLevel : public DataRow<DRLevel> { template <class R> bool ReadFields(R& r) {...} };`
/// `ReadFields` reads the id first, then the fields in column order, and ends with `Finish()`.
template <class TDerived>
class DataRow : public DataRowBase {
public:
    int Id() const override { return m_Id; }

    bool ParseDataRow(std::string_view line, RowContext& context) final {
        TextRowReader reader(line, context);
        return static_cast<TDerived*>(this)->ReadFields(reader);
    }
    bool ParseDataRow(const uint8_t* data, size_t size, RowContext& context) final {
        BinaryRowReader reader(data, size, context);
        return static_cast<TDerived*>(this)->ReadFields(reader);
    }

protected:
    int m_Id = 0;
};

}  // namespace framework
