/*
 * Builds a value around either a shared record or an observing handle, and resolves it to a raw
 * pointer, trying the shared record first.
 */
#include "framework/core/UserData.h"

#include <utility>

namespace framework {

UserData UserData::Shared(std::shared_ptr<engine::Object> record) {
    UserData data;
    data.m_Shared = std::move(record);
    return data;
}

UserData UserData::Ref(engine::Object* object) {
    UserData data;
    data.m_Observed = engine::Handle<engine::Object>(object);
    return data;
}

engine::Object* UserData::Get() const {
    if (m_Shared) {
        return m_Shared.get();
    }
    return m_Observed.Get();
}

}  // namespace framework
