// Data-table rows, byte form: length-prefixed rows of 7-bit integers, floats and strings. The input's first
// line names one of the game's row types
// ("DRLevel"); the rest is the table content as the data-table manager reads it.

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableRowKinds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tervane::fuzz::FuzzTableInput(data, size, "Fuzz.bytes");
}
