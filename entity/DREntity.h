#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the entity table: an entity type id and the asset it shows.
class DREntity final : public framework::DataRow<DREntity> {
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
