#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the music table.
class DRMusic final : public framework::DataRow<DRMusic> {
public:
    const std::string& AssetName() const { return m_AssetName; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        return reader.Finish();
    }

private:
    std::string m_AssetName;
};

}  // namespace tervane
