/*
 * Gives the table tests a small row type that can be filled from a tab-separated line or from
 * bytes. Both ParseDataRow overloads only build the matching reader and pass it to ReadFields, so
 * the two forms cannot drift apart in field order.
 */
#pragma once

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/TextRowReader.h"

#include <string>

namespace tervane::test {

/// A row shaped like the game's level table: Id, Theme, LevelEntityId, LevelSceneName.
class ExampleLevelRow : public framework::DataRowBase {
public:
    int Id() const override { return m_Id; }
    int Theme() const { return m_Theme; }
    int LevelEntityId() const { return m_LevelEntityId; }
    const std::string& LevelSceneName() const { return m_LevelSceneName; }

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
        // The order of the reads is the format. The names serve error messages, and a failed read
        // shows up only in the result of Finish.
        m_Id = reader.ReadInt("Id");
        m_Theme = reader.ReadInt("Theme");
        m_LevelEntityId = reader.ReadInt("LevelEntityId");
        m_LevelSceneName = reader.ReadString("LevelSceneName");
        return reader.Finish();
    }

    int m_Id = 0;
    int m_Theme = 0;
    int m_LevelEntityId = 0;
    std::string m_LevelSceneName;
};

}  // namespace tervane::test
