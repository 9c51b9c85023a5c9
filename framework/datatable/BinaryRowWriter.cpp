/*
 * Appends each field's encoding to one growing byte string. WriteRow frames a finished row as a
 * string, so a row must be complete before it is added to a table.
 */
#include "framework/datatable/BinaryRowWriter.h"

#include <bit>
#include <cassert>
#include <limits>
#include <utility>

namespace framework {

void BinaryRowWriter::WriteInt(int32_t value) {
    // Negative numbers go out as their 32-bit pattern, so they always take five bytes.
    uint32_t bits = static_cast<uint32_t>(value);
    // For 300 (0x12C) the first byte is 0x2C | 0x80 = 0xAC, the shift leaves 2, and 0x02 ends the
    // number.
    while (bits >= 0x80) {
        m_Bytes.push_back(static_cast<char>((bits & 0x7F) | 0x80));
        bits >>= 7;
    }
    m_Bytes.push_back(static_cast<char>(bits));
}

void BinaryRowWriter::WriteFloat(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    // Shifting fixes the byte order whatever the host's: 1.0f goes out as 00 00 80 3F.
    for (int index = 0; index < 4; ++index) {
        m_Bytes.push_back(static_cast<char>((bits >> (8 * index)) & 0xFF));
    }
}

void BinaryRowWriter::WriteBool(bool value) {
    m_Bytes.push_back(value ? '\1' : '\0');
}

void BinaryRowWriter::WriteString(std::string_view utf8) {
    assert(utf8.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max()) &&
           "string too long for a row");
    WriteInt(static_cast<int32_t>(utf8.size()));
    m_Bytes.append(utf8);
}

void BinaryRowWriter::WriteRow(std::string_view rowBytes) {
    WriteString(rowBytes);
}

std::string BinaryRowWriter::Take() {
    return std::exchange(m_Bytes, {});
}

}  // namespace framework
