#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the UI form table: the form id, its layout asset and how it is hosted.
class DRUIForm final : public framework::DataRow<DRUIForm> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_AssetName = reader.ReadString("AssetName");
        m_UIGroupName = reader.ReadString("UIGroupName");
        m_AllowMultiInstance = reader.ReadBool("AllowMultiInstance");
        m_PauseCoveredUIForm = reader.ReadBool("PauseCoveredUIForm");
        return reader.Finish();
    }

private:
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace tervane
