#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool PairLess(const TriggerEvent& a, const TriggerEvent& b) {
    return std::pair(a.Trigger, a.Other) < std::pair(b.Trigger, b.Other);
}

bool SamePair(const TriggerEvent& a, const TriggerEvent& b) {
    return a.Trigger == b.Trigger && a.Other == b.Other;
}

TriggerEvent WithType(TriggerEvent event, TriggerEventType type) {
    event.Type = type;
    return event;
}

}  // namespace

void TriggerTracker::Update(std::vector<TriggerEvent> overlaps, std::vector<TriggerEvent>& events) {
    // A lambda, unlike a function pointer, lets the comparison inline: this sort runs every step.
    std::sort(overlaps.begin(), overlaps.end(),
              [](const TriggerEvent& a, const TriggerEvent& b) { return PairLess(a, b); });
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), SamePair), overlaps.end());

    // Both lists are sorted: one merge walk finds what left and what arrived.
    std::vector<TriggerEvent> entered;
    auto previous = m_Current.begin();
    auto next = overlaps.begin();
    while (previous != m_Current.end() || next != overlaps.end()) {
        if (next == overlaps.end() || (previous != m_Current.end() && PairLess(*previous, *next))) {
            events.push_back(WithType(*previous, TriggerEventType::Exit));
            ++previous;
        } else if (previous == m_Current.end() || PairLess(*next, *previous)) {
            entered.push_back(WithType(*next, TriggerEventType::Enter));
            ++next;
        } else {
            ++previous;
            ++next;
        }
    }
    events.insert(events.end(), entered.begin(), entered.end());
    // The new list also refreshes user ids of pairs that stayed.
    m_Current = std::move(overlaps);
}

void TriggerTracker::Forget(ColliderId collider, std::vector<TriggerEvent>& events) {
    auto gone = std::stable_partition(
        m_Current.begin(), m_Current.end(),
        [collider](const TriggerEvent& pair) { return pair.Trigger != collider && pair.Other != collider; });
    for (auto it = gone; it != m_Current.end(); ++it) {
        events.push_back(WithType(*it, TriggerEventType::Exit));
    }
    m_Current.erase(gone, m_Current.end());
}

}  // namespace engine
