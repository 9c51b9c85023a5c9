#pragma once

#include "framework/event/GameEventArgs.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace framework {

class ReferencePool;

/// Receives an event: who fired it (may be null) and its args (valid only during the call).
using EventHandler = std::function<void(const void* sender, const GameEventArgs& args)>;

/// Names one subscription, for Unsubscribe and Check. Never reused within a run; 0 names none.
using SubscriptionId = std::uint64_t;

/// The event pool: handlers subscribe under an event id; events fired during a frame are
/// delivered, in firing order, at the start of the next frame's Update. Single-threaded: every
/// call is made on the game thread.
///
/// During delivery a handler may subscribe and unsubscribe freely: a handler removed before its
/// turn does not run, one added does not run for the event being delivered, and no handler runs
/// twice for one event. A handler that throws is logged and the remaining handlers still run.
class EventManager {
public:
    /// The pool that event args come from and return to; it must outlive this manager.
    explicit EventManager(ReferencePool& referencePool);
    /// Returns the args of undelivered events to the pool.
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// Adds a handler for the event id; returns its subscription, or 0 (logged) for an empty handler.
    SubscriptionId Subscribe(int id, EventHandler handler);
    /// Removes the subscription; false (logged) if it is not subscribed under that id.
    bool Unsubscribe(int id, SubscriptionId subscription);
    /// True if the subscription is live under that id.
    bool Check(int id, SubscriptionId subscription) const;
    /// Number of live subscriptions under the event id.
    std::size_t Count(int id) const;

    /// Queues the event for the start of the next Update. Takes the args, which must come from the
    /// reference pool; they go back to it after delivery. Null args are logged and ignored.
    void Fire(const void* sender, GameEventArgs* args);
    /// Delivers the event at once, then returns the args to the pool (same ownership as Fire).
    void FireNow(const void* sender, GameEventArgs* args);

    /// Delivers the events queued before this call, in firing order; events fired meanwhile wait
    /// for the next Update. Call first thing in each frame.
    void Update(float elapsedSeconds, float realElapsedSeconds);

    /// Number of events waiting for the next Update.
    std::size_t QueuedCount() const { return m_Queue.size(); }

private:
    struct Subscription {
        SubscriptionId m_Id = 0;
        EventHandler m_Handler;
        bool m_Live = true;
    };
    struct QueuedEvent {
        const void* m_Sender = nullptr;
        GameEventArgs* m_Args = nullptr;
    };

    void Deliver(const void* sender, GameEventArgs& args);

    ReferencePool& m_ReferencePool;
    // Shared so that a delivery in progress keeps the handler it is calling alive even if the
    // handler unsubscribes itself.
    std::unordered_map<int, std::vector<std::shared_ptr<Subscription>>> m_Subscriptions;
    std::vector<QueuedEvent> m_Queue;
    SubscriptionId m_LastSubscriptionId = 0;
    bool m_Updating = false;
};

}  // namespace framework
