/*
 * Turns a table's content into rows in file order, choosing the text or byte form by the asset
 * name. Both forms run the same cycle: point the shared RowContext at the next row, make an empty
 * row, let it parse itself, then check its id against those already seen. The first error stops
 * the parse, and its message is copied from the context to the caller. The position must be set
 * before a row is read, because error messages take their place from it.
 */
#include "framework/datatable/DataTableParser.h"

#include "framework/datatable/BinaryRowReader.h"

#include <unordered_map>

namespace framework {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A line holding nothing but tabs, that is, only empty columns, counts as blank too.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Column 0 trimmed of quotes, as the row readers see it, starts with '#'.
bool IsComment(std::string_view line) {
    // Only quotes are skipped, not spaces: `"#note` is a comment, but a line starting with a space
    // and then '#' is read as a row.
    const size_t first = line.find_first_not_of('"');
    return first != std::string_view::npos && line[first] == '#';
}

// Runs one row's parser and turns a silent refusal into a message.
bool ParseOneRow(RowContext& context, const std::function<bool(RowContext&)>& parse) {
    const bool ok = parse(context);
    if (!ok && !context.HasError()) {
        context.Fail("the row type rejected the row without saying why");
    }
    // A row that returns true after recording an error is rejected as well.
    return ok && !context.HasError();
}

}  // namespace

bool DataTableParser::IsByteForm(std::string_view assetName) {
    // The match is case-sensitive, so "Level.BYTES" is read as text.
    return assetName.ends_with(".bytes");
}

bool DataTableParser::Parse(std::string_view content, const std::string& assetName, const RowFactory& makeRow,
                            std::vector<std::unique_ptr<DataRowBase>>& rows, std::string& error) {
    rows.clear();
    const bool ok = IsByteForm(assetName) ? ParseBytes(content, assetName, makeRow, rows, error)
                                          : ParseText(content, assetName, makeRow, rows, error);
    if (!ok) {
        // Drops the rows parsed before the error, so the caller gets either the whole table or
        // nothing.
        rows.clear();
    }
    return ok;
}

bool DataTableParser::ParseText(std::string_view content, const std::string& assetName,
                                const RowFactory& makeRow, std::vector<std::unique_ptr<DataRowBase>>& rows,
                                std::string& error) {
    // Left in place, the mark would become part of the first column and hide a leading '#' or
    // spoil the id.
    if (content.starts_with(ByteOrderMark)) {
        content.remove_prefix(ByteOrderMark.size());
    }
    RowContext context(assetName, 0);
    std::unordered_map<int, int> lineOfId;
    int lineNumber = 0;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // The last line may lack a line break; `start` then ends up one past the size, which ends
        // the loop.
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (IsBlank(line) || IsComment(line)) {
            continue;
        }

        context.SetTextLine(lineNumber);
        std::unique_ptr<DataRowBase> row = makeRow();
        if (!ParseOneRow(context, [&](RowContext& c) { return row->ParseDataRow(line, c); })) {
            error = context.Error();
            return false;
        }
        // emplace leaves an existing entry alone, so on a duplicate `it` still holds the line that
        // used the id first.
        const auto [it, fresh] = lineOfId.emplace(row->Id(), lineNumber);
        if (!fresh) {
            context.FailColumn(1, "Id",
                               "duplicate id " + std::to_string(row->Id()) + ", first used on line " +
                                   std::to_string(it->second));
            error = context.Error();
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

bool DataTableParser::ParseBytes(std::string_view content, const std::string& assetName,
                                 const RowFactory& makeRow, std::vector<std::unique_ptr<DataRowBase>>& rows,
                                 std::string& error) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
    RowContext context(assetName, 0);
    std::unordered_map<int, int> rowOfId;
    int rowNumber = 0;
    size_t offset = 0;
    while (offset < content.size()) {
        ++rowNumber;
        // The length prefix is read as a field of the row it announces, so its errors carry the
        // row number and the file offset like any other.
        context.SetByteRow(rowNumber, offset);
        BinaryRowReader prefix(bytes + offset, content.size() - offset, context);
        const int length = prefix.ReadInt("row length");
        if (context.HasError()) {
            error = context.Error();
            return false;
        }
        // Compares with the bytes left after the prefix: with 10 bytes remaining, a one-byte
        // prefix and a length of 12, 12 > 9 fails. This must pass before the row's reader is given
        // `rowSize` bytes.
        if (length < 0 || static_cast<size_t>(length) > content.size() - offset - prefix.Offset()) {
            context.FailByte(0, "row length",
                             "row length " + std::to_string(length) + " does not fit the " +
                                 std::to_string(content.size() - offset - prefix.Offset()) + " bytes left");
            error = context.Error();
            return false;
        }
        const size_t rowStart = offset + prefix.Offset();
        const auto rowSize = static_cast<size_t>(length);
        // The next row's place comes from the length prefix, not from how far this row's reader
        // got. With `offset` 20 and a one-byte prefix saying 12, the row starts at 21 and the next
        // prefix at 33.
        offset = rowStart + rowSize;

        // Moves the base past the prefix, since the row's reader counts its offsets from the row's
        // first byte.
        context.SetByteRow(rowNumber, rowStart);
        std::unique_ptr<DataRowBase> row = makeRow();
        if (!ParseOneRow(context,
                         [&](RowContext& c) { return row->ParseDataRow(bytes + rowStart, rowSize, c); })) {
            error = context.Error();
            return false;
        }
        const auto [it, fresh] = rowOfId.emplace(row->Id(), rowNumber);
        if (!fresh) {
            // Reported at offset 0 of the row because the id is its first field.
            context.FailByte(0, "Id",
                             "duplicate id " + std::to_string(row->Id()) + ", first used in row " +
                                 std::to_string(it->second));
            error = context.Error();
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace framework
