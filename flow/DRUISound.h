/*
 * Holds one UI sound's asset name, priority and volume, which ReadFields fills from a reader and
 * the const getters hand out.
 */
#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the UI sound table (sounds of the "UISound" group).
class DRUISound final : public framework::DataRow<DRUISound> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    float Volume() const { return m_Volume; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        m_Priority = reader.ReadInt("Priority");
        m_Volume = reader.ReadFloat("Volume");
        // The fields are already assigned by now, so a false result does not restore their earlier
        // values.
        return reader.Finish();
    }

private:
    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 1.0f;
};

}  // namespace tervane
