#include "framework/event/EventId.h"

#include <atomic>

namespace framework {

int NextEventId() {
    // The one process-wide counter of the framework: ids must be distinct across every event type,
    // which are defined in many places and know nothing of one another.
    static std::atomic<int> s_LastId{0};
    return ++s_LastId;
}

}  // namespace framework
