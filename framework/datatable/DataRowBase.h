#pragma once

#include "framework/datatable/RowContext.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace framework {

/// One row of a data table. Row types derive from it, are default-constructible, and read their
/// fields with TextRowReader or BinaryRowReader so that every table reports errors the same way.
class DataRowBase {
public:
    virtual ~DataRowBase() = default;

    /// The row id (column 1 of the text form, the first field of the byte form).
    virtual int Id() const = 0;

    /// Fills the row from one text line (without its line break). Returns false with the error in
    /// `context` if the line is not a valid row.
    virtual bool ParseDataRow(std::string_view line, RowContext& context) = 0;

    /// Fills the row from its bytes (without the length prefix). Returns false with the error in
    /// `context` if the bytes are not a valid row.
    virtual bool ParseDataRow(const uint8_t* data, size_t size, RowContext& context) = 0;
};

}  // namespace framework
