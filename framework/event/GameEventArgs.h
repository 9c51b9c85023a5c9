#pragma once

#include "framework/reference/IReference.h"

namespace framework {

/// Base of every event's arguments. Instances come from the ReferencePool and go back to it
/// once the event has been delivered, so handlers must not keep them.
class GameEventArgs : public IReference {
public:
    /// The id of this event's type (see EventIdOf); handlers are subscribed under it.
    virtual int Id() const = 0;
};

}  // namespace framework
