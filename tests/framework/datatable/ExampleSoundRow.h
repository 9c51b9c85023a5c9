/*
 * Gives the table and reader tests a row that uses the int, string, bool and float reads. Each
 * ParseDataRow overload wraps its input in a reader for that form and hands it to ReadFields,
 * which fills the members and returns whether the whole row was good.
 */
#pragma once

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/TextRowReader.h"

#include <string>

namespace tervane::test {

/// A row shaped like the game's sound table: Id, AssetName, Priority, Loop, Volume, SpatialBlend,
/// MaxDistance. Both forms share one field list, as the game's rows should.
class ExampleSoundRow : public framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

    bool ParseDataRow(std::string_view line, framework::RowContext& context) override {
        framework::TextRowReader reader(line, context);
        return ReadFields(reader);
    }
    bool ParseDataRow(const uint8_t* data, size_t size, framework::RowContext& context) override {
        framework::BinaryRowReader reader(data, size, context);
        return ReadFields(reader);
    }

private:
    template <class Reader>
    bool ReadFields(Reader& reader) {
        // Each read takes the next field, so a new field must be added at the same place here and
        // in the data. In text, Id is column 1 and AssetName column 3, because column 2 is
        // skipped.
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        m_Priority = reader.ReadInt("Priority");
        m_Loop = reader.ReadBool("Loop");
        m_Volume = reader.ReadFloat("Volume");
        m_SpatialBlend = reader.ReadFloat("SpatialBlend");
        m_MaxDistance = reader.ReadFloat("MaxDistance");
        // Reads do not stop the method on an error; Finish gives the verdict, including on missing
        // or surplus columns.
        return reader.Finish();
    }

    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};

}  // namespace tervane::test
