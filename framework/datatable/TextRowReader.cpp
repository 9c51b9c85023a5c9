/*
 * Splits a tab-separated line into views once, then hands the columns out through a single cursor.
 * The typed reads go through Next, which moves the cursor even when there is nothing to read, so
 * that Finish can compare the columns asked for with those found. A malformed value is reported to
 * the context at once, while a short row is only remembered and reported by Finish, with both
 * counts.
 */
#include "framework/datatable/TextRowReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace framework {

namespace {

// Quotes inside the text stay, so ""a"b"" gives a"b; text made only of quotes gives an empty view.
std::string_view TrimQuotes(std::string_view text) {
    const size_t first = text.find_first_not_of('"');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// from_chars takes no leading '+', which spreadsheets sometimes write.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" and "++5" keep their plus so that from_chars rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// Folds only the ASCII capitals of `a`, so `b` must be given in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const char ca = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (ca != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

TextRowReader::TextRowReader(std::string_view line, RowContext& context) : m_Context(context) {
    size_t start = 0;
    // A line with n tabs gives n + 1 columns: an empty line has one, and a trailing tab adds an
    // empty last column.
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            m_Columns.push_back(TrimQuotes(line.substr(start)));
            break;
        }
        m_Columns.push_back(TrimQuotes(line.substr(start, tab - start)));
        start = tab + 1;
    }
}

const std::string_view* TextRowReader::Next(std::string_view field, int& column) {
    column = m_Next;
    // Moves on before the checks below, so that the cursor ends as the number of columns expected:
    // reads of columns 1, 3 and 4 leave it at 5.
    m_Next = (m_Next == 1) ? 3 : m_Next + 1;
    if (column >= ColumnCount()) {
        // Only the first missing column is kept; it is the one Finish names.
        if (m_MissingColumn < 0) {
            m_MissingColumn = column;
            m_MissingField = std::string(field);
        }
        return nullptr;
    }
    if (m_Context.HasError() || m_MissingColumn >= 0) {
        return nullptr;
    }
    return &m_Columns[static_cast<size_t>(column)];
}

int TextRowReader::ReadInt(std::string_view field) {
    int column = 0;
    const std::string_view* raw = Next(field, column);
    if (!raw) {
        return 0;
    }
    const std::string_view text = WithoutPlus(TrimSpaces(*raw));
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        m_Context.FailColumn(column, field, "integer " + Quoted(*raw) + " is out of range");
        return 0;
    }
    // The end test catches trailing text: "12x" parses as 12 but stops at the x.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        m_Context.FailColumn(column, field, "expected an integer, found " + Quoted(*raw));
        return 0;
    }
    return value;
}

float TextRowReader::ReadFloat(std::string_view field) {
    int column = 0;
    const std::string_view* raw = Next(field, column);
    if (!raw) {
        return 0.0f;
    }
    const std::string_view text = WithoutPlus(TrimSpaces(*raw));
    float value = 0.0f;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        m_Context.FailColumn(column, field, "number " + Quoted(*raw) + " is out of range");
        return 0.0f;
    }
    // from_chars also accepts "inf" and "nan", which the finite test turns down.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        m_Context.FailColumn(column, field, "expected a number, found " + Quoted(*raw));
        return 0.0f;
    }
    return value;
}

bool TextRowReader::ReadBool(std::string_view field) {
    int column = 0;
    const std::string_view* raw = Next(field, column);
    if (!raw) {
        return false;
    }
    const std::string_view text = TrimSpaces(*raw);
    if (text == "1" || EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (text == "0" || EqualsIgnoreCase(text, "false")) {
        return false;
    }
    m_Context.FailColumn(column, field, "expected true, false, 1 or 0, found " + Quoted(*raw));
    return false;
}

std::string TextRowReader::ReadString(std::string_view field) {
    int column = 0;
    const std::string_view* raw = Next(field, column);
    return raw ? std::string(*raw) : std::string();
}

bool TextRowReader::Finish() {
    // A value error found earlier stands; the column counts are not looked at then.
    if (m_Context.HasError()) {
        return false;
    }
    const int expected = m_Next;
    const std::string counts =
        ": expected " + std::to_string(expected) + ", found " + std::to_string(ColumnCount());
    if (m_MissingColumn >= 0) {
        m_Context.FailColumn(m_MissingColumn, m_MissingField, "too few columns" + counts);
        return false;
    }
    if (ColumnCount() > expected) {
        // Columns count from 0, so the first surplus one has the expected count as its index.
        m_Context.FailColumn(expected, {}, "too many columns" + counts);
        return false;
    }
    return true;
}

}  // namespace framework
