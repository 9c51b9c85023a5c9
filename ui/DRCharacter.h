#pragma once

#include "framework/datatable/DataRow.h"

namespace tervane {

/// One row of the character table: the character's entity type id (index + 10100) and its
/// unlock price: coins when 0 or more, a rewarded ad when negative.
class DRCharacter final : public framework::DataRow<DRCharacter> {
public:
    int Value() const { return m_Value; }

    template <class Reader>
    bool ReadFields(Reader& reader) {
        m_Id = reader.ReadInt("Id");
        m_Value = reader.ReadInt("Value");
        return reader.Finish();
    }

private:
    int m_Value = 0;
};

}  // namespace tervane
