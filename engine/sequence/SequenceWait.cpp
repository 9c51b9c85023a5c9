/*
 * Builds the waits a sequence can suspend on: each factory tags one with its kind and passes zero
 * or an empty condition for what that kind leaves unused.
 */
#include "engine/sequence/SequenceWait.h"

#include <utility>

namespace engine {

// NaN fails the comparison, so it becomes 0 just as a negative does.
SequenceWait::SequenceWait(Kind kind, float seconds, std::function<bool()> condition)
    : m_Kind(kind), m_Seconds(seconds > 0.0f ? seconds : 0.0f), m_Condition(std::move(condition)) {}

SequenceWait WaitForSeconds(float seconds) {
    return SequenceWait(SequenceWait::Kind::GameSeconds, seconds, {});
}

SequenceWait WaitForSecondsRealtime(float seconds) {
    return SequenceWait(SequenceWait::Kind::RealSeconds, seconds, {});
}

SequenceWait NextFrame() {
    return SequenceWait(SequenceWait::Kind::NextFrame, 0.0f, {});
}

SequenceWait WaitUntil(std::function<bool()> condition) {
    return SequenceWait(SequenceWait::Kind::Until, 0.0f, std::move(condition));
}

}  // namespace engine
