/*
 * Decodes the fields of one binary row in order, moving m_Offset forward over a byte buffer it
 * does not own. Failures go to the RowContext with a byte offset and field name, and once the
 * context reports an error the reads return zero, false or empty text without decoding further. A
 * caller can therefore read all its fields in a row and check the outcome once, through Finish.
 */
#include "framework/datatable/BinaryRowReader.h"

#include <bit>
#include <cmath>

namespace framework {

namespace {

// Length of the UTF-8 sequence starting at `text`, or 0 if it is not a valid, shortest-form,
// non-surrogate sequence within `size` bytes.
size_t Utf8SequenceLength(const uint8_t* text, size_t size) {
    // Reads the first byte unconditionally, so size must be at least 1; the loop in
    // FirstInvalidUtf8 ensures that.
    const uint8_t lead = text[0];
    size_t length = 0;
    uint32_t codePoint = 0;
    uint32_t smallest = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        // The least code point that needs this length. C0 80 decodes to 0, which is below 0x80,
        // and is rejected as an overlong form.
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (length > size) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (text[i] & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Offset of the first byte that breaks UTF-8, or `size` if the text is valid.
size_t FirstInvalidUtf8(const uint8_t* text, size_t size) {
    size_t at = 0;
    while (at < size) {
        const size_t length = Utf8SequenceLength(text + at, size - at);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return size;
}

}  // namespace

BinaryRowReader::BinaryRowReader(const uint8_t* data, size_t size, RowContext& context)
    : m_Data(data), m_Size(size), m_Context(context) {}

bool BinaryRowReader::Fail(size_t at, std::string_view field, std::string_view what) {
    m_Context.FailByte(at, field, what);
    return false;
}

bool BinaryRowReader::Need(size_t count, size_t fieldStart, std::string_view field, std::string_view what) {
    // Comparing with the bytes left, instead of adding count to m_Offset, cannot overflow. It
    // relies on m_Offset never passing m_Size.
    if (m_Size - m_Offset >= count) {
        return true;
    }
    return Fail(fieldStart, field,
                std::string(what) + " runs past the end of the row (" + std::to_string(count) +
                    " bytes needed, " + std::to_string(m_Size - m_Offset) + " left)");
}

// Takes seven bits per byte, lowest group first, with the high bit meaning that more follow: AC 02
// is 44 + (2 << 7) = 300. Negative numbers use all five bytes, so -1 is FF FF FF FF 0F.
int BinaryRowReader::ReadInt(std::string_view field) {
    if (m_Context.HasError()) {
        return 0;
    }
    const size_t start = m_Offset;
    uint32_t value = 0;
    for (int index = 0; index < 5; ++index) {
        if (m_Offset >= m_Size) {
            Fail(start, field, "7-bit encoded integer runs past the end of the row");
            return 0;
        }
        const uint8_t byte = m_Data[m_Offset++];
        // The fifth byte carries the top 4 bits of 32; anything more is not an int32.
        if (index == 4 && byte > 0x0F) {
            Fail(start, field, "7-bit encoded integer is longer than 5 bytes or exceeds 32 bits");
            return 0;
        }
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * index);
        if ((byte & 0x80) == 0) {
            return static_cast<int32_t>(value);
        }
    }
    return static_cast<int32_t>(value);  // not reached: the fifth byte has no continue bit
}

float BinaryRowReader::ReadFloat(std::string_view field) {
    if (m_Context.HasError() || !Need(4, m_Offset, field, "float")) {
        return 0.0f;
    }
    uint32_t bits = 0;
    for (int index = 0; index < 4; ++index) {
        // Assembles the bytes as little-endian whatever the host order: 00 00 80 3F becomes
        // 0x3F800000, which is 1.0.
        bits |= static_cast<uint32_t>(m_Data[m_Offset + static_cast<size_t>(index)]) << (8 * index);
    }
    m_Offset += 4;
    return std::bit_cast<float>(bits);
}

bool BinaryRowReader::ReadBool(std::string_view field) {
    if (m_Context.HasError() || !Need(1, m_Offset, field, "boolean")) {
        return false;
    }
    const uint8_t byte = m_Data[m_Offset];
    if (byte > 1) {
        Fail(m_Offset, field, "boolean byte is " + std::to_string(byte) + ", expected 0 or 1");
        return false;
    }
    ++m_Offset;
    return byte == 1;
}

std::string BinaryRowReader::ReadString(std::string_view field) {
    const size_t start = m_Offset;
    const int length = ReadInt(field);
    // Needed because ReadInt returns 0 on failure, which would otherwise pass for the length of an
    // empty string.
    if (m_Context.HasError()) {
        return {};
    }
    // Must come before the cast to size_t, which would turn a negative length into a huge one.
    if (length < 0) {
        Fail(start, field, "negative string length " + std::to_string(length));
        return {};
    }
    if (!Need(static_cast<size_t>(length), start, field, "string")) {
        return {};
    }
    const uint8_t* text = m_Data + m_Offset;
    const size_t bad = FirstInvalidUtf8(text, static_cast<size_t>(length));
    if (bad != static_cast<size_t>(length)) {
        // Points at the exact offending byte, whereas the length errors above point at the start
        // of the length prefix.
        Fail(m_Offset + bad, field, "string is not valid UTF-8");
        return {};
    }
    m_Offset += static_cast<size_t>(length);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

bool BinaryRowReader::Finish() {
    if (m_Context.HasError()) {
        return false;
    }
    // Leftover bytes mean that the fields read do not match the row's layout, so the row fails
    // even though each read succeeded.
    if (m_Offset != m_Size) {
        return Fail(m_Offset, {},
                    std::to_string(m_Size - m_Offset) + " bytes left after the last field (row of " +
                        std::to_string(m_Size) + " bytes)");
    }
    return true;
}

}  // namespace framework
