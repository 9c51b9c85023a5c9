#pragma once

#include "framework/event/EventId.h"
#include "framework/event/GameEventArgs.h"

namespace framework {

/// Convenience base for an event's arguments: gives the type its fixed event id.
/// `class MyEventArgs : public GameEventArgsOf<MyEventArgs> { ... };`
template <class TDerived>
class GameEventArgsOf : public GameEventArgs {
public:
    /// The event id of this args type, fixed for the run.
    static int EventId() { return EventIdOf<TDerived>(); }
    int Id() const override { return EventId(); }
};

}  // namespace framework
