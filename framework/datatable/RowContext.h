#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

/// Where a data row comes from and the first error found while reading it.
/// The table loader sets the location before each row; row types and the row readers report
/// errors through it so that every message reads the same:
///   text form:  "<asset>:<line>: column <n> (<field>): <what>"
///   byte form:  "<asset>:row <r>: byte <offset in file> (<field>): <what>"
/// Only the first error of a row is kept: later reads of a failed row are no-ops.
class RowContext {
public:
    /// A context for a row read outside any file (tests, tools): asset "<memory>", line 0.
    RowContext() = default;
    /// A context for text line `lineNumber` (1-based) of `assetName`.
    RowContext(std::string assetName, int lineNumber);

    /// Moves to text line `lineNumber` (1-based) and clears the error.
    void SetTextLine(int lineNumber);
    /// Moves to byte row `rowNumber` (1-based) whose content starts at `rowOffset` in the file, and
    /// clears the error.
    void SetByteRow(int rowNumber, size_t rowOffset);

    const std::string& AssetName() const { return m_AssetName; }
    /// The text line, or the byte row number.
    int Line() const { return m_Line; }
    /// Offset of the current byte row's content in the file (0 for text rows).
    size_t RowOffset() const { return m_RowOffset; }

    bool HasError() const { return !m_Error.empty(); }
    /// The first error of the row, fully formatted; empty if none.
    const std::string& Error() const { return m_Error; }

    /// Reports a bad text column; `field` may be empty when the column has no field name.
    void FailColumn(int column, std::string_view field, std::string_view what);
    /// Reports a bad byte field at `offsetInRow` bytes into the current row.
    void FailByte(size_t offsetInRow, std::string_view field, std::string_view what);
    /// Reports a problem with the row as a whole (for checks a row type makes across fields).
    void Fail(std::string_view what);

private:
    std::string Location(bool byteForm) const;

    std::string m_AssetName = "<memory>";
    int m_Line = 0;
    size_t m_RowOffset = 0;
    bool m_ByteForm = false;  // only for Fail(): the other two know their form
    std::string m_Error;
};

}  // namespace framework
