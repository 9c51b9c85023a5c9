#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the sound table (sounds of the "Sound" group).
class DRSound final : public framework::DataRow<DRSound> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    /// Carried by the row; not passed to the sound player.
    float MaxDistance() const { return m_MaxDistance; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        m_Priority = reader.ReadInt("Priority");
        m_Loop = reader.ReadBool("Loop");
        m_Volume = reader.ReadFloat("Volume");
        m_SpatialBlend = reader.ReadFloat("SpatialBlend");
        m_MaxDistance = reader.ReadFloat("MaxDistance");
        return reader.Finish();
    }

private:
    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};

}  // namespace tervane
