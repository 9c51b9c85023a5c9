#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the scene table.
class DRScene final : public framework::DataRow<DRScene> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    /// Carried by the row; no procedure starts background music from it.
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        m_BackgroundMusicId = reader.ReadInt("BackgroundMusicId");
        return reader.Finish();
    }

private:
    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};

}  // namespace tervane
