#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

/// Writes byte-form rows in the encoding BinaryRowReader reads (see there), and frames rows into a
/// table: a table's bytes are its rows in order, each prefixed by its byte length as a 7-bit
/// encoded integer.
class BinaryRowWriter {
public:
    /// Appends one field.
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    /// Writes the UTF-8 byte length, then the bytes as given.
    void WriteString(std::string_view utf8);
    /// Appends one finished row with its length prefix (used to build a table from rows).
    void WriteRow(std::string_view rowBytes);

    /// Everything written so far.
    const std::string& Bytes() const { return m_Bytes; }
    /// Hands the bytes over and starts empty.
    std::string Take();

private:
    std::string m_Bytes;
};

}  // namespace framework
