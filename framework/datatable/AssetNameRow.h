#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace framework {

/// A row that names one asset: the id, then the asset name (the entity, music and material tables).
template <class TDerived>
class AssetNameRow : public DataRow<TDerived> {
public:
    const std::string& AssetName() const { return m_AssetName; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        this->m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        return reader.Finish();
    }

private:
    std::string m_AssetName;
};

}  // namespace framework
