#pragma once

#include "framework/datatable/DataRow.h"

#include <string>

namespace tervane {

/// One row of the colour table: a colour as text.
class DRColor final : public framework::DataRow<DRColor> {
public:
    const std::string& Color() const { return m_Color; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_Color = reader.ReadString("Color");
        return reader.Finish();
    }

private:
    std::string m_Color;
};

}  // namespace tervane
