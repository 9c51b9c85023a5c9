/*
 * Checks that a handle reaches an engine object while it lives and reads as null once the object's
 * owner destroys it.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Thing : engine::Object {
    int value = 7;
};
}  // namespace

TEST(ObjectHandle, ResolvesWhileAliveAndNullAfterDestruction) {
    auto thing = std::make_unique<Thing>();
    engine::Handle<Thing> handle(thing.get());
    ASSERT_EQ(handle.Get(), thing.get());
    EXPECT_EQ(handle->value, 7);
    thing.reset();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);
}
