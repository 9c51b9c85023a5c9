/*
 * Keeps the first error of a row as a finished message: moving to a row stores its position and
 * clears the error, and a report then builds its prefix from that position, or does nothing if an
 * error is already set.
 */
#include "framework/datatable/RowContext.h"

namespace framework {

namespace {
// An empty name adds nothing, so the message closes up to "column 4: ...".
std::string FieldPart(std::string_view field) {
    return field.empty() ? std::string() : " (" + std::string(field) + ")";
}
}  // namespace

RowContext::RowContext(std::string assetName, int lineNumber)
    : m_AssetName(std::move(assetName)), m_Line(lineNumber) {}

void RowContext::SetTextLine(int lineNumber) {
    m_Line = lineNumber;
    m_RowOffset = 0;
    m_ByteForm = false;
    m_Error.clear();
}

void RowContext::SetByteRow(int rowNumber, size_t rowOffset) {
    m_Line = rowNumber;
    m_RowOffset = rowOffset;
    m_ByteForm = true;
    m_Error.clear();
}

std::string RowContext::Location(bool byteForm) const {
    return byteForm ? m_AssetName + ":row " + std::to_string(m_Line)
                    : m_AssetName + ":" + std::to_string(m_Line);
}

void RowContext::FailColumn(int column, std::string_view field, std::string_view what) {
    if (HasError()) {
        return;
    }
    m_Error =
        Location(false) + ": column " + std::to_string(column) + FieldPart(field) + ": " + std::string(what);
}

void RowContext::FailByte(size_t offsetInRow, std::string_view field, std::string_view what) {
    if (HasError()) {
        return;
    }
    // Counted from the start of the file: a row at 120 that fails 5 bytes in says "byte 125".
    m_Error = Location(true) + ": byte " + std::to_string(m_RowOffset + offsetInRow) + FieldPart(field) +
              ": " + std::string(what);
}

void RowContext::Fail(std::string_view what) {
    if (HasError()) {
        return;
    }
    // The form is the one the last move to a row left behind.
    m_Error = Location(m_ByteForm) + ": " + std::string(what);
}

}  // namespace framework
