#pragma once

#include "framework/datatable/RowContext.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// Reads the typed columns of one text row in order.
/// The line is split at tab characters and each column loses every double-quote character at
/// both ends. Columns 0 and 2 are never read: the first read takes column 1 (the row id), the next
/// ones columns 3, 4, ... A bad column records an error in the context and the read returns a
/// default value; after the first error every read is a no-op. `Finish()` then checks that the
/// row had exactly the columns read. Numbers and booleans may carry surrounding spaces; strings are
/// kept as written.
class TextRowReader {
public:
    /// Observes `line` and `context`; both must outlive the reader.
    TextRowReader(std::string_view line, RowContext& context);
    /// A temporary line would be gone before the first read.
    template <class Line>
    TextRowReader(Line&& line, RowContext& context) requires std::same_as<Line, std::string>
    = delete;

    /// A base-10 int32, optionally signed.
    int ReadInt(std::string_view field = {});
    /// A finite decimal number ("1.5", "-2", "1e-3").
    float ReadFloat(std::string_view field = {});
    /// "true" or "false" in any case, or "1" or "0".
    bool ReadBool(std::string_view field = {});
    /// The column's text.
    std::string ReadString(std::string_view field = {});

    /// True if no read failed and the row has exactly as many columns as were read (the skipped
    /// columns 0 and 2 included); otherwise records the error and returns false.
    bool Finish();

    /// Columns in the line.
    int ColumnCount() const { return static_cast<int>(m_Columns.size()); }

private:
    // The next column for a read, or null if the read must not look at the text (earlier error,
    // or the row is too short).
    const std::string_view* Next(std::string_view field, int& column);

    RowContext& m_Context;
    std::vector<std::string_view> m_Columns;
    int m_Next = 1;
    int m_MissingColumn = -1;  // first column read that the line did not have
    std::string m_MissingField;
};

}  // namespace framework
