/*
 * Checks the bit arithmetic of a 32-layer mask against literal bit patterns, where layer n is bit
 * n. The table test builds a mask from starting bits, applies one operation and compares all the
 * bits, so a disturbed neighbour fails just as a missed layer does. A second test covers the
 * default, full and empty masks.
 */
#include "engine/camera/LayerMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using engine::LayerMask;

TEST(LayerMask, OperationsChangeOnlyTheirLayer) {
    struct Case {
        const char* what;
        std::uint32_t before;
        std::function<void(LayerMask&)> operation;
        std::uint32_t after;
    };
    // Columns: what it shows, bits before, the operation, bits after.
    const Case cases[] = {
        {"add sets one bit", 0x0u, [](LayerMask& m) { m.Add(5); }, 0x20u},
        {"adding twice changes nothing more", 0x20u, [](LayerMask& m) { m.Add(5); }, 0x20u},
        {"remove clears one bit", 0xFFFFFFFFu, [](LayerMask& m) { m.Remove(0); }, 0xFFFFFFFEu},
        {"removing an absent layer is harmless", 0x1u, [](LayerMask& m) { m.Remove(3); }, 0x1u},
        {"toggle flips on", 0x0u, [](LayerMask& m) { m.Toggle(31); }, 0x80000000u},
        {"toggle flips off", 0x80000001u, [](LayerMask& m) { m.Toggle(31); }, 0x1u},
        {"set true adds", 0x0u, [](LayerMask& m) { m.Set(2, true); }, 0x4u},
        {"set false removes", 0x6u, [](LayerMask& m) { m.Set(2, false); }, 0x2u},
        {"layer numbers wrap modulo 32", 0x0u, [](LayerMask& m) { m.Add(33); }, 0x2u},
        {"a negative layer wraps to its low bits", 0x0u, [](LayerMask& m) { m.Add(-1); }, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerMask mask(c.before);
        // Layer 33 keeps its low five bits, 1, and so sets 0x2; -1 keeps 31 and sets the top bit,
        // 0x80000000.
        c.operation(mask);
        EXPECT_EQ(mask.Bits(), c.after);
    }
}

TEST(LayerMask, DefaultsToEveryLayer) {
    const LayerMask mask;
    EXPECT_EQ(mask, LayerMask::Everything());
    // Layers 0 and 31 are the two ends of the range.
    EXPECT_TRUE(mask.Contains(0));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(LayerMask::Nothing().Contains(12));
}

}  // namespace
