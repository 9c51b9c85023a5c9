#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the level table: the resource level `Id` (1 to N) and its theme.
class DRLevel final : public framework::DataRow<DRLevel> {
public:
    int Theme() const { return m_Theme; }
    /// Carried by the row; the game flow does not use it.
    int LevelEntityId() const { return m_LevelEntityId; }
    /// Carried by the row; the game flow does not use it.
    const std::string& LevelSceneName() const { return m_LevelSceneName; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_Theme = reader.ReadInt("Theme");
        m_LevelEntityId = reader.ReadInt("LevelEntityId");
        m_LevelSceneName = reader.ReadString("LevelSceneName");
        return reader.Finish();
    }

private:
    int m_Theme = 0;
    int m_LevelEntityId = 0;
    std::string m_LevelSceneName;
};

}  // namespace tervane
