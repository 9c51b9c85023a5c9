#pragma once

#include "framework/datatable/RowContext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

/// Reads the fields of one byte-form row in order, in the encoding of BinaryRowWriter:
/// int32 as a 7-bit encoded integer (7 bits per byte, low group first, high bit set on every byte
/// but the last, at most 5 bytes), strings as a 7-bit encoded byte length followed by UTF-8,
/// booleans as one byte 0 or 1, floats as 4-byte little-endian IEEE 754.
/// A bad field records an error (naming the field and the offset where it starts) in the context and the read
/// returns a default value; after the first error every read is a no-op.
class BinaryRowReader {
public:
    /// Observes `size` bytes at `data` and `context`; all must outlive the reader.
    BinaryRowReader(const uint8_t* data, size_t size, RowContext& context);

    /// The next field; `field` names it in error messages.
    int ReadInt(std::string_view field = {});
    float ReadFloat(std::string_view field = {});
    bool ReadBool(std::string_view field = {});
    std::string ReadString(std::string_view field = {});

    /// True if no read failed and every byte of the row was read; otherwise records the error and
    /// returns false.
    bool Finish();

    /// Bytes read so far.
    size_t Offset() const { return m_Offset; }

private:
    bool Fail(size_t at, std::string_view field, std::string_view what);
    // Fails at `fieldStart` unless `count` more bytes remain.
    bool Need(size_t count, size_t fieldStart, std::string_view field, std::string_view what);

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
    RowContext& m_Context;
};

}  // namespace framework
