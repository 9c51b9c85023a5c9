// Writes the data-table fuzz targets' seeds from the game's real tables: for each row type, the text
// table and the same rows in the byte form, each after a first line naming the row type.
// Usage: fuzz_table_seeds <assets folder> <corpus folder>

#include "framework/datatable/BinaryRowWriter.h"
#include "tests/fuzz/TableRowKinds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// True for lines that hold no row: blank ones, and comments whose '#' comes first or after nothing
// but quotes, such as "#" or "\"# id". A space before the '#' makes the line count as a row.
bool Skipped(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
        return true;
    }
    const std::size_t first = line.find_first_not_of('"');
    return first != std::string_view::npos && line[first] == '#';
}

// Binary mode keeps line ends and byte rows exactly as given. A file that cannot be opened leaves
// the stream failed, so that too returns false.
bool WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << content;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path tables = std::filesystem::path(argv[1]) / "GameMain" / "DataTables";
    const std::filesystem::path corpus = argv[2];
    int failures = 0;
    for (const tervane::fuzz::TableRowKind& kind : tervane::fuzz::TableRowKinds()) {
        const std::string tableName(kind.tableName);
        const std::filesystem::path source = tables / (tableName + ".txt");
        std::ifstream file(source, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The iterators read the buffer directly and leave the stream's state alone, so this
        // catches a failed open, while an empty file passes.
        if (!file) {
            std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
            ++failures;
            continue;
        }

        framework::BinaryRowWriter table;
        std::string_view rest = text;
        int lineNumber = 0;
        bool ok = true;
        while (ok && !rest.empty()) {
            // Skipped lines are counted too, so that an error names the line as an editor shows
            // it.
            ++lineNumber;
            std::string_view line = rest.substr(0, rest.find('\n'));
            // The last line may lack a line break: for "ab\ncd" the first step drops 3 characters,
            // the second min(2, 3) = 2. Without the limit it would run past the end.
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            // Must come before Skipped, which does not count '\r' as blank: an empty line ending
            // in "\r\n" would otherwise be read as a row.
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            if (Skipped(line)) {
                continue;
            }
            framework::RowContext context(source.string(), lineNumber);
            std::string row;
            if (!kind.toBytes(line, context, row)) {
                std::fprintf(stderr, "%s\n", context.Error().c_str());
                // Ends the loop and keeps both seeds of this table from being written; the
                // remaining tables are still tried.
                ok = false;
            }
            table.WriteRow(row);
        }
        // Both seeds start with the line by which FuzzTableInput picks the row type. The text seed
        // keeps the comments and blank lines of the source, the byte seed has only the rows.
        const std::string header = std::string(kind.rowTypeName) + "\n";
        if (!ok || !WriteFile(corpus / "datatable_text" / (tableName + ".txt"), header + text) ||
            !WriteFile(corpus / "datatable_bytes" / (tableName + ".bytes"), header + table.Bytes())) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
