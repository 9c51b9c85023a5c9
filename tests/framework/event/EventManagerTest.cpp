/*
 * Checks how an event manager delivers pooled argument objects to its subscribers. The fixture
 * takes args from its pool, tags them and hands them either to Fire, which queues them until the
 * next Update, or to FireNow, which delivers before it returns. Handlers append what they hear to
 * a shared vector, so one comparison covers both content and order. After delivery the args belong
 * to the pool again, and its usage counters show whether they came back.
 */
#include "framework/event/EventId.h"
#include "framework/event/EventManager.h"
#include "framework/event/GameEventArgs.h"
#include "framework/reference/ReferencePool.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct StartArgs : framework::GameEventArgs {
    // Subscriptions use this static id, while args seen through their base type can only report
    // the virtual Id(), so both must give the same value.
    static int EventId() { return framework::EventIdOf<StartArgs>(); }
    int Id() const override { return EventId(); }
    // Recycled objects are expected to carry no text from their last use, so the tag has to be
    // emptied here.
    void Clear() override { tag.clear(); }
    std::string tag;
};

struct EndArgs : framework::GameEventArgs {
    static int EventId() { return framework::EventIdOf<EndArgs>(); }
    int Id() const override { return EventId(); }
    void Clear() override {}
};

class EventManagerTest : public ::testing::Test {
protected:
    // Passing the result to Fire or FireNow gives it up; args that are never fired must be
    // released by hand.
    StartArgs* MakeStart(std::string tag) {
        StartArgs* args = m_Pool.Acquire<StartArgs>();
        args->tag = std::move(tag);
        return args;
    }
    void Fire(std::string tag) { m_Events.Fire(this, MakeStart(std::move(tag))); }
    // A handler that records "name:tag" for every start event it hears.
    framework::SubscriptionId Record(const std::string& name) {
        // The name is captured by value because the handler outlives this call. The cast holds
        // because the subscription is made under the StartArgs id.
        return m_Events.Subscribe(StartArgs::EventId(),
                                  [this, name](const void*, const framework::GameEventArgs& args) {
                                      m_Heard.push_back(name + ":" + static_cast<const StartArgs&>(args).tag);
                                  });
    }
    // The tests depend on how many times Update runs; none of them checks the elapsed times.
    void NextFrame() { m_Events.Update(0.016f, 0.016f); }

    // Must stay declared before m_Events, which is built on it and, being destroyed first, can
    // still return queued args to it.
    framework::ReferencePool m_Pool;
    framework::EventManager m_Events{m_Pool};
    std::vector<std::string> m_Heard;
};

using Heard = std::vector<std::string>;

TEST(EventId, DistinctPerTypeAndFixed) {
    EXPECT_NE(StartArgs::EventId(), EndArgs::EventId());
    EXPECT_EQ(StartArgs::EventId(), framework::EventIdOf<StartArgs>());
    EXPECT_EQ(StartArgs().Id(), StartArgs::EventId());
}

TEST_F(EventManagerTest, FiredEventsArriveAtTheStartOfTheNextUpdateInFiringOrder) {
    Record("h");
    std::vector<std::string> ends;
    m_Events.Subscribe(EndArgs::EventId(),
                       [&](const void*, const framework::GameEventArgs&) { ends.push_back("end"); });

    NextFrame();  // frame N begins
    Fire("1");
    // The queue now runs start 1, end, start 2 once the next line has fired, so the start handler
    // must keep its order across an unrelated event.
    m_Events.Fire(this, m_Pool.Acquire<EndArgs>());
    Fire("2");
    EXPECT_TRUE(m_Heard.empty()) << "nothing is delivered in the frame it was fired";
    EXPECT_EQ(m_Events.QueuedCount(), 3u);

    NextFrame();  // frame N+1
    EXPECT_EQ(m_Heard, (Heard{"h:1", "h:2"}));
    EXPECT_EQ(ends.size(), 1u) << "a handler of one event never hears another";
    NextFrame();
    EXPECT_EQ(m_Heard.size(), 2u) << "each event is delivered once";
}

TEST_F(EventManagerTest, SenderReachesTheHandler) {
    const void* seen = nullptr;
    m_Events.Subscribe(StartArgs::EventId(),
                       [&](const void* sender, const framework::GameEventArgs&) { seen = sender; });
    // Any distinct address serves as a sender, since it is only compared and never dereferenced.
    int menuForm = 0;
    m_Events.Fire(&menuForm, MakeStart("x"));
    NextFrame();
    EXPECT_EQ(seen, &menuForm);
}

TEST_F(EventManagerTest, FireNowDeliversAtOnce) {
    Record("h");
    m_Events.FireNow(this, MakeStart("now"));
    // No Update has run, so the entry can only come from the FireNow call itself.
    EXPECT_EQ(m_Heard, (Heard{"h:now"}));
    EXPECT_EQ(m_Pool.GetInfo<StartArgs>().UsingCount, 0u);
}

TEST_F(EventManagerTest, ArgsGoBackToThePoolAndAreReused) {
    Record("h");
    StartArgs* first = MakeStart("a");
    m_Events.Fire(this, first);
    NextFrame();
    // Taken before the next Acquire changes the counters: one acquire and one release leave 0 in
    // use and 1 released.
    const framework::ReferencePoolInfo info = m_Pool.GetInfo<StartArgs>();
    EXPECT_EQ(info.UsingCount, 0u);
    EXPECT_EQ(info.ReleaseCount, 1u);
    StartArgs* next = m_Pool.Acquire<StartArgs>();
    // The pool holds just the one free object, so reuse shows up as the same address.
    EXPECT_EQ(next, first);
    EXPECT_TRUE(next->tag.empty()) << "args come back cleared";
    m_Pool.Release(next);
}

TEST_F(EventManagerTest, UnsubscribingDuringDelivery) {
    struct Case {
        const char* what;
        int remover;   // which of the handlers 0, 1, 2 unsubscribes, during the first event only
        int removed;   // whose subscription it removes
        Heard first;   // heard during the event that saw the removal
        Heard second;  // heard during the following event
    };
    const Case cases[] = {
        // a handler removing itself has already run; the others still run
        {"itself", 1, 1, {"0:a", "1:a", "2:a"}, {"0:b", "2:b"}},
        // a later handler removed before its turn does not run
        {"a later one", 1, 2, {"0:a", "1:a"}, {"0:b", "1:b"}},
        // an earlier handler has run already and nothing runs twice
        {"an earlier one", 1, 0, {"0:a", "1:a", "2:a"}, {"1:b", "2:b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pool and manager for each case keep subscriptions and counts from carrying over to
        // the next.
        framework::ReferencePool pool;
        framework::EventManager events(pool);
        Heard heard;
        framework::SubscriptionId ids[3] = {};
        // Limits the removal to event "a". Without it, the remover in the second and third cases
        // would ask again during "b" for an id that is already gone.
        bool removedOnce = false;
        for (int i = 0; i < 3; ++i) {
            // The handlers read ids by reference at delivery, when all three slots are filled, but
            // copy i so that each keeps its own number.
            ids[i] = events.Subscribe(
                StartArgs::EventId(), [&, i](const void*, const framework::GameEventArgs& args) {
                    heard.push_back(std::to_string(i) + ":" + static_cast<const StartArgs&>(args).tag);
                    if (i == c.remover && !removedOnce) {
                        removedOnce = true;
                        EXPECT_TRUE(events.Unsubscribe(StartArgs::EventId(), ids[c.removed]));
                    }
                });
        }
        for (const char* tag : {"a", "b"}) {
            StartArgs* args = pool.Acquire<StartArgs>();
            args->tag = tag;
            events.FireNow(nullptr, args);
        }
        // Both events land in one vector, so it is split at the length of the first expectation.
        // For "a later one" that is 2: "0:a", "1:a", then "0:b", "1:b".
        EXPECT_EQ(Heard(heard.begin(), heard.begin() + c.first.size()), c.first);
        EXPECT_EQ(Heard(heard.begin() + c.first.size(), heard.end()), c.second);
        EXPECT_FALSE(events.Check(StartArgs::EventId(), ids[c.removed]));
        EXPECT_EQ(events.Count(StartArgs::EventId()), 2u);
    }
}

TEST_F(EventManagerTest, SubscribingDuringDeliveryTakesEffectFromTheNextEvent) {
    bool added = false;
    // Declared ahead of Subscribe so the handler can capture it by reference; the real id is
    // stored before the first delivery reads it.
    framework::SubscriptionId self = 0;
    self = m_Events.Subscribe(StartArgs::EventId(), [&](const void*, const framework::GameEventArgs& args) {
        m_Heard.push_back("first:" + static_cast<const StartArgs&>(args).tag);
        if (!added) {
            added = true;
            Record("late");
            // Re-subscribing itself yields a new subscription, which must not make it run twice now.
            m_Events.Unsubscribe(StartArgs::EventId(), self);
            Record("again");
        }
    });
    Record("second");
    Fire("a");
    NextFrame();
    EXPECT_EQ(m_Heard, (Heard{"first:a", "second:a"}));
    m_Heard.clear();
    Fire("b");
    NextFrame();
    // The first handler removed itself during "a", so "b" goes to the remaining three in the order
    // they subscribed.
    EXPECT_EQ(m_Heard, (Heard{"second:b", "late:b", "again:b"}));
}

TEST_F(EventManagerTest, EventsFiredWhileDeliveringWaitForTheNextFrame) {
    m_Events.Subscribe(StartArgs::EventId(), [&](const void*, const framework::GameEventArgs& args) {
        const std::string tag = static_cast<const StartArgs&>(args).tag;
        m_Heard.push_back(tag);
        // Only "first" fires more events. Without this check the nested FireNow would call the
        // handler again without end.
        if (tag == "first") {
            // Fired before "nested" but heard after it, because it waits in the queue for the
            // following Update.
            Fire("echo");
            m_Events.FireNow(this, MakeStart("nested"));
        }
    });
    Fire("first");
    NextFrame();
    EXPECT_EQ(m_Heard, (Heard{"first", "nested"})) << "FireNow inside a handler is still immediate";
    NextFrame();
    EXPECT_EQ(m_Heard, (Heard{"first", "nested", "echo"}));
}

TEST_F(EventManagerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Record("before");
    // Placed between two recording handlers, so the result shows that delivery continues past the
    // exception.
    m_Events.Subscribe(StartArgs::EventId(), [](const void*, const framework::GameEventArgs&) {
        throw std::runtime_error("boom");
    });
    Record("after");
    tervane::test::LogCapture log;
    Fire("a");
    NextFrame();
    EXPECT_EQ(m_Heard, (Heard{"before:a", "after:a"}));
    EXPECT_TRUE(log.Contains("boom"));
    // The args must return to the pool even when a handler throws.
    EXPECT_EQ(m_Pool.GetInfo<StartArgs>().UsingCount, 0u);
}

TEST_F(EventManagerTest, MisuseIsLoggedAndIgnored) {
    tervane::test::LogCapture log;
    // An id of 0 means the subscription was refused, and the count below confirms that nothing was
    // added.
    EXPECT_EQ(m_Events.Subscribe(StartArgs::EventId(), nullptr), 0u);
    EXPECT_EQ(m_Events.Count(StartArgs::EventId()), 0u);
    const framework::SubscriptionId id = Record("h");
    EXPECT_FALSE(m_Events.Unsubscribe(EndArgs::EventId(), id)) << "subscriptions belong to their event id";
    EXPECT_TRUE(m_Events.Check(StartArgs::EventId(), id));
    m_Events.Fire(this, nullptr);
    m_Events.FireNow(this, nullptr);
    NextFrame();
    EXPECT_TRUE(m_Heard.empty());
    // One entry for each misuse: the null handler, the wrong event id, the null Fire and the null
    // FireNow.
    EXPECT_EQ(log.Count(), 4u);
}

TEST(EventManager, UndeliveredArgsReturnToThePoolOnDestruction) {
    framework::ReferencePool pool;
    {
        framework::EventManager events(pool);
        // No Update follows, so the args are still queued when the inner block destroys the
        // manager; the pool outlives it and can be asked afterwards.
        events.Fire(nullptr, pool.Acquire<StartArgs>());
    }
    EXPECT_EQ(pool.GetInfo<StartArgs>().UsingCount, 0u);
}

}  // namespace
