/*
 * Keeps handler lists per event id and passes fired events to them. Fire only queues an event and
 * Update later drains the queue, while FireNow skips the queue; both paths end in Deliver, which
 * looks up the handlers by the id the args report. Ownership of the args comes in with the fire
 * call and ends with a Release to the reference pool after delivery, or in the destructor for
 * events still queued.
 */
#include "framework/event/EventManager.h"

#include "framework/reference/ReferencePool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace framework {

EventManager::EventManager(ReferencePool& referencePool) : m_ReferencePool(referencePool) {}

EventManager::~EventManager() {
    // Undelivered events are dropped without running their handlers; only their args are given
    // back.
    for (const QueuedEvent& queued : m_Queue) {
        m_ReferencePool.Release(queued.m_Args);
    }
}

SubscriptionId EventManager::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        spdlog::error("EventManager: empty handler for event {} not subscribed", id);
        return 0;
    }
    auto subscription = std::make_shared<Subscription>();
    // The counter is shared by all event ids and incremented before use, so the first subscription
    // is 1 and 0 stays free to report a failed Subscribe.
    subscription->m_Id = ++m_LastSubscriptionId;
    subscription->m_Handler = std::move(handler);
    m_Subscriptions[id].push_back(subscription);
    return subscription->m_Id;
}

bool EventManager::Unsubscribe(int id, SubscriptionId subscription) {
    auto found = m_Subscriptions.find(id);
    if (found != m_Subscriptions.end()) {
        auto& list = found->second;
        auto it = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Subscription>& entry) {
            return entry->m_Id == subscription;
        });
        if (it != list.end()) {
            // A delivery in progress may hold this entry in its snapshot; the flag stops it running.
            (*it)->m_Live = false;
            list.erase(it);
            return true;
        }
    }
    spdlog::warn("EventManager: subscription {} is not subscribed to event {}", subscription, id);
    return false;
}

bool EventManager::Check(int id, SubscriptionId subscription) const {
    auto found = m_Subscriptions.find(id);
    if (found == m_Subscriptions.end()) {
        return false;
    }
    return std::any_of(
        found->second.begin(), found->second.end(),
        [&](const std::shared_ptr<Subscription>& entry) { return entry->m_Id == subscription; });
}

std::size_t EventManager::Count(int id) const {
    auto found = m_Subscriptions.find(id);
    // Unsubscribe leaves an emptied list in the map, so an id that is found can still count 0.
    return found == m_Subscriptions.end() ? 0 : found->second.size();
}

void EventManager::Fire(const void* sender, GameEventArgs* args) {
    if (!args) {
        spdlog::error("EventManager: event fired without args ignored");
        return;
    }
    m_Queue.push_back(QueuedEvent{sender, args});
}

// Has no check of m_Updating, so a handler may call it: the nested event is delivered in full
// before the outer delivery goes on to its next handler.
void EventManager::FireNow(const void* sender, GameEventArgs* args) {
    if (!args) {
        spdlog::error("EventManager: event fired without args ignored");
        return;
    }
    Deliver(sender, *args);
    // Deliver catches what handlers throw, so a failing handler does not keep the args from going
    // back.
    m_ReferencePool.Release(args);
}

void EventManager::Update(float /*elapsedSeconds*/, float /*realElapsedSeconds*/) {
    if (m_Updating) {
        spdlog::error("EventManager: Update called from inside an event delivery; ignored");
        return;
    }
    m_Updating = true;
    // Taking the queue first leaves events fired by the handlers for the next frame.
    std::vector<QueuedEvent> delivering;
    // The swap also keeps the loop below valid, because a Fire from a handler appends to m_Queue
    // and could reallocate the vector being walked.
    delivering.swap(m_Queue);
    for (const QueuedEvent& queued : delivering) {
        Deliver(queued.m_Sender, *queued.m_Args);
        m_ReferencePool.Release(queued.m_Args);
    }
    m_Updating = false;
}

void EventManager::Deliver(const void* sender, GameEventArgs& args) {
    const int id = args.Id();
    auto found = m_Subscriptions.find(id);
    if (found == m_Subscriptions.end() || found->second.empty()) {
        return;
    }
    // The snapshot fixes who hears this event: later subscribers are not in it, and entries
    // unsubscribed meanwhile are skipped by their flag.
    const std::vector<std::shared_ptr<Subscription>> snapshot = found->second;
    for (const std::shared_ptr<Subscription>& subscription : snapshot) {
        // Checked just before each call, since an earlier handler may have cleared it. With A, B
        // and C in the snapshot, if A unsubscribes B and subscribes D, C runs next and D first
        // hears a later event.
        if (!subscription->m_Live) {
            continue;
        }
        try {
            subscription->m_Handler(sender, args);
        } catch (const std::exception& error) {
            spdlog::error("EventManager: handler {} of event {} threw: {}", subscription->m_Id, id,
                          error.what());
        } catch (...) {
            spdlog::error("EventManager: handler {} of event {} threw a non-standard exception",
                          subscription->m_Id, id);
        }
    }
}

}  // namespace framework
