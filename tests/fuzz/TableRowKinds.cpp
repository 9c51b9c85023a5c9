/*
 * Maps row type names to code compiled for those types, so that a fuzz input can choose its table
 * type at run time. Each entry of Kinds pairs the names with two template instances: one parses a
 * whole table, the other turns a text line into a byte row. FuzzTableInput splits the input, finds
 * the entry for its first line, parses the rest and checks the outcome. The byte conversion is not
 * part of that path; the seed maker calls it.
 */
#include "tests/fuzz/TableRowKinds.h"

#include "enemy/DRWeapon.h"
#include "entity/DRColor.h"
#include "entity/DREntity.h"
#include "entity/DRMaterial.h"
#include "flow/DRLevel.h"
#include "flow/DRMusic.h"
#include "flow/DRScene.h"
#include "flow/DRSound.h"
#include "flow/DRUISound.h"
#include "framework/datatable/BinaryRowWriter.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/TextRowReader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/DRCharacter.h"
#include "ui/DRUIForm.h"

#include <array>

namespace tervane::fuzz {
namespace {

// Reads the fields of a text row and writes each one again in the byte form, so that a row type's
// own field list turns its text rows into byte rows.
class TextToBytesReader {
public:
    TextToBytesReader(std::string_view line, framework::RowContext& context) : m_Text(line, context) {}

    int ReadInt(std::string_view field = {}) {
        // Each read passes its value on to the writer at once, so the byte row has the fields in
        // exactly the order in which the row type asks for them.
        const int value = m_Text.ReadInt(field);
        m_Bytes.WriteInt(value);
        return value;
    }
    float ReadFloat(std::string_view field = {}) {
        const float value = m_Text.ReadFloat(field);
        m_Bytes.WriteFloat(value);
        return value;
    }
    bool ReadBool(std::string_view field = {}) {
        const bool value = m_Text.ReadBool(field);
        m_Bytes.WriteBool(value);
        return value;
    }
    std::string ReadString(std::string_view field = {}) {
        std::string value = m_Text.ReadString(field);
        m_Bytes.WriteString(value);
        return value;
    }
    // Only the text side has an end to check; nothing is added to the bytes.
    bool Finish() { return m_Text.Finish(); }

    std::string TakeBytes() { return m_Bytes.Take(); }

private:
    framework::TextRowReader m_Text;
    framework::BinaryRowWriter m_Bytes;
};

// A table without rows gives 0 and still counts as loaded; only -1 means failure.
template <class TRow>
int Parse(std::string_view content, const std::string& assetName, std::string& error) {
    auto result = framework::DataTableManager::ParseDataTable<TRow>(content, assetName);
    error = std::move(result.error);
    return result.Ok() ? result.table->Count() : -1;
}

// Runs the row type's ReadFields on the copying reader. A false return or an error in the context
// is each enough to refuse the line, and bytes is then left untouched.
template <class TRow>
bool ToBytes(std::string_view line, framework::RowContext& context, std::string& bytes) {
    TRow row;
    TextToBytesReader reader(line, context);
    if (!row.ReadFields(reader) || context.HasError()) {
        return false;
    }
    bytes = reader.TakeBytes();
    return true;
}

// Turns a compile-time row type into plain function pointers, which callers can use knowing only
// its name.
template <class TRow>
constexpr TableRowKind Kind(std::string_view rowTypeName, std::string_view tableName) {
    return {rowTypeName, tableName, &Parse<TRow>, &ToBytes<TRow>};
}

// A row type missing here gets no seeds, and inputs naming it are turned away. The array has
// static storage, so the span and the pointers handed out below stay valid for the whole run.
constexpr std::array Kinds = {
    Kind<DREntity>("DREntity", "Entity"), Kind<DRMusic>("DRMusic", "Music"),
    Kind<DRScene>("DRScene", "Scene"),    Kind<DRSound>("DRSound", "Sound"),
    Kind<DRUIForm>("DRUIForm", "UIForm"), Kind<DRUISound>("DRUISound", "UISound"),
    Kind<DRWeapon>("DRWeapon", "Weapon"), Kind<DRCharacter>("DRCharacter", "Character"),
    Kind<DRColor>("DRColor", "Color"),    Kind<DRMaterial>("DRMaterial", "Material"),
    Kind<DRLevel>("DRLevel", "Level"),
};

}  // namespace

std::span<const TableRowKind> TableRowKinds() {
    return Kinds;
}

// The match is exact: "DRLevel" is found, "DRLevel\r" or "Level" gives null.
const TableRowKind* FindTableRowKind(std::string_view rowTypeName) {
    for (const TableRowKind& kind : Kinds) {
        if (kind.rowTypeName == rowTypeName) {
            return &kind;
        }
    }
    return nullptr;
}

int FuzzTableInput(const std::uint8_t* data, std::size_t size, const std::string& assetName) {
    std::string_view rowType;
    std::string_view content;
    if (!SplitFirstLine(AsText(data, size), rowType, content)) {
        // libFuzzer takes -1 from a target as a request to keep the input out of the corpus.
        return -1;
    }
    const TableRowKind* kind = FindTableRowKind(rowType);
    if (kind == nullptr) {
        return -1;
    }
    std::string error;
    const int rows = kind->parse(content, assetName, error);
    Require((rows >= 0) == error.empty(), "a table loads exactly when there is no error");
    // A loaded table has an empty message, so the prefix is asked for only when rows is negative.
    Require(rows >= 0 || error.starts_with(assetName + ":"), "an error names the asset first");
    return 0;
}

}  // namespace tervane::fuzz
