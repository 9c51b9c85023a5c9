/*
 * Implements the named data store of a state machine, a map keyed by name in which setting an
 * existing name replaces its value.
 */
#include "framework/fsm/FsmBase.h"

#include <spdlog/spdlog.h>

namespace framework {

void FsmBase::SetData(std::string_view name, Variable data) {
    if (name.empty()) {
        spdlog::error("Fsm \"{}\": data with an empty name ignored", m_Name);
        return;
    }
    m_Data.insert_or_assign(std::string(name), std::move(data));
}

Variable FsmBase::GetData(std::string_view name) const {
    auto found = m_Data.find(std::string(name));
    // Returns a copy; an absent name looks like a stored empty Variable, and HasData tells them
    // apart.
    return found == m_Data.end() ? Variable() : found->second;
}

bool FsmBase::HasData(std::string_view name) const {
    return m_Data.find(std::string(name)) != m_Data.end();
}

bool FsmBase::RemoveData(std::string_view name) {
    return m_Data.erase(std::string(name)) > 0;
}

}  // namespace framework
