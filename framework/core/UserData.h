#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace framework {

/// The opaque value handed through loads, shows and events so that the party that asked can
/// recognise the answer. It holds nothing, a record shared with others (kept alive by every
/// copy), or an observed object (not kept alive; reads as null once it is destroyed).
/// A cheap copyable value.
class UserData {
public:
    /// Holds nothing.
    UserData() = default;

    /// Shares ownership of a record (e.g. an entity's data record); null gives an empty value.
    static UserData Shared(std::shared_ptr<engine::Object> record);
    /// Observes an object without owning it (e.g. a procedure passing itself); null gives an empty value.
    static UserData Ref(engine::Object* object);

    /// The held object as T, or null when empty, of another type, or when the observed object is gone.
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(Get());
    }

    /// True when no live object can be reached (never set, set to null, or the observed object is gone).
    bool Empty() const { return Get() == nullptr; }
    /// The held object, or null (see Empty).
    engine::Object* Get() const;
    /// The shared record, or null when this value does not share one (an observed object gives null).
    std::shared_ptr<engine::Object> Shared() const { return m_Shared; }
    /// True when this value shares a record rather than observing an object.
    bool IsShared() const { return m_Shared != nullptr; }

private:
    std::shared_ptr<engine::Object> m_Shared;
    engine::Handle<engine::Object> m_Observed;
};

}  // namespace framework
