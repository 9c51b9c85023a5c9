/*
 * Checks that a reference pool clears and reuses released objects, keeps types apart and refuses
 * bad releases. The tests acquire and release small objects that record how they were cleared,
 * then compare pointers and the pool's counters. Refused releases must log a reason and leave the
 * counters as they were.
 */
#include "framework/reference/ReferencePool.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Clear resets the value but counts up clears, so a test can tell how often the object was
// cleared.
struct Message : framework::IReference {
    int value = 0;
    int clears = 0;
    void Clear() override {
        value = 0;
        ++clears;
    }
};

struct Other : framework::IReference {
    void Clear() override {}
};

TEST(ReferencePool, ReleasedObjectIsClearedAndReused) {
    framework::ReferencePool pool;
    Message* first = pool.Acquire<Message>();
    first->value = 5;
    pool.Release(first);
    // Reading through the pointer after the release works because the pool keeps the object for
    // reuse instead of deleting it.
    EXPECT_EQ(first->value, 0);
    EXPECT_EQ(first->clears, 1);

    Message* second = pool.Acquire<Message>();
    EXPECT_EQ(second, first);
    // The only waiting object went to second, so the pool has to create another.
    Message* third = pool.Acquire<Message>();
    EXPECT_NE(third, first) << "an object in use is never handed out twice";

    const framework::ReferencePoolInfo info = pool.GetInfo<Message>();
    // Two objects were created for three acquires, because one was reused. Three acquires less one
    // release leaves two in use and none waiting.
    EXPECT_EQ(info.CreatedCount, 2u);
    EXPECT_EQ(info.UsingCount, 2u);
    EXPECT_EQ(info.UnusedCount, 0u);
    EXPECT_EQ(info.AcquireCount, 3u);
    EXPECT_EQ(info.ReleaseCount, 1u);
}

TEST(ReferencePool, TypesHaveSeparateFreeLists) {
    framework::ReferencePool pool;
    pool.Release(pool.Acquire<Message>());
    pool.Acquire<Other>();
    EXPECT_EQ(pool.GetInfo<Message>().UnusedCount, 1u) << "acquiring another type left the Message waiting";
    EXPECT_EQ(pool.GetInfo<Other>().CreatedCount, 1u);
}

TEST(ReferencePool, BadReleasesAreLoggedAndIgnored) {
    struct Case {
        const char* what;
        // Performs the bad release on a pool that holds one Message in use and one waiting.
        std::function<void(framework::ReferencePool&, Message* waiting)> release;
        const char* logged;
    };
    // These live on the stack and never came from a pool. Accepting one would let the pool hand
    // out an object it does not own.
    Message foreignMessage;
    Other foreignOther;
    const Case cases[] = {
        // the same object given back twice must not sit in the free list twice
        {"twice", [](framework::ReferencePool& pool, Message* waiting) { pool.Release(waiting); }, "twice"},
        // an object of a pooled type that the pool never made
        {"foreign, known type",
         [&](framework::ReferencePool& pool, Message*) { pool.Release(&foreignMessage); }, "never created"},
        // an object of a type the pool has never seen
        {"foreign, unknown type",
         [&](framework::ReferencePool& pool, Message*) { pool.Release(&foreignOther); }, "never created"},
        {"null", [](framework::ReferencePool& pool, Message*) { pool.Release(nullptr); }, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framework::ReferencePool pool;
        // This one stays in use while the next is given back, so the counters start at one in use,
        // one waiting and one release.
        pool.Acquire<Message>();
        Message* waiting = pool.Acquire<Message>();
        pool.Release(waiting);
        const framework::ReferencePoolInfo before = pool.GetInfo<Message>();

        // Starts after the valid release, so only the bad one can supply the expected line.
        tervane::test::LogCapture log;
        c.release(pool, waiting);
        EXPECT_TRUE(log.Contains(c.logged))
            << (log.Count() ? log.Lines().front() : std::string("nothing logged"));

        const framework::ReferencePoolInfo after = pool.GetInfo<Message>();
        EXPECT_EQ(after.UnusedCount, before.UnusedCount);
        EXPECT_EQ(after.UsingCount, before.UsingCount);
        EXPECT_EQ(after.ReleaseCount, before.ReleaseCount);
        // The single clear comes from the valid release during preparation.
        EXPECT_EQ(waiting->clears, 1) << "an ignored release does not clear anything";
        // The first acquire takes the waiting object. Had it been listed twice, the next acquire
        // would return the same pointer again.
        EXPECT_EQ(pool.Acquire<Message>(), waiting);
        EXPECT_NE(pool.Acquire<Message>(), waiting) << "the waiting object was listed only once";
    }
}

}  // namespace
