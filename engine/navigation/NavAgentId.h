#pragma once

#include <cstdint>

namespace engine {

/// Names an agent of a `NavCrowd`. Generational: once the agent is removed its id goes stale and every
/// crowd call given it is ignored, even after the slot is reused. A default id names nothing.
struct NavAgentId {
    std::uint32_t Index = 0;
    /// Zero never names a live agent.
    std::uint32_t Generation = 0;

    bool operator==(const NavAgentId&) const = default;
};

}  // namespace engine
