// Data-table rows, byte form: length-prefixed rows of 7-bit integers, floats and strings. The input's first
// line names one of the game's row types
// ("DRLevel"); the rest is the table content as the data-table manager reads it.

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableRowKinds.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tervane::fuzz;
    std::string_view rowType;
    std::string_view content;
    if (!SplitFirstLine(AsText(data, size), rowType, content)) {
        return -1;
    }
    const TableRowKind* kind = FindTableRowKind(rowType);
    if (kind == nullptr) {
        return -1;
    }
    std::string error;
    const int rows = kind->parse(content, "Fuzz.bytes", error);
    // A table either loads or says why, naming the asset.
    Require((rows >= 0) == error.empty(), "a table loads exactly when there is no error");
    Require(rows >= 0 || error.starts_with("Fuzz.bytes:"), "an error names the asset first");
    return 0;
}
