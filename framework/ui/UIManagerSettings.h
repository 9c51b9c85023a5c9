#pragma once

namespace framework {

/// How the UI manager keeps closed form instances for reuse.
struct UIManagerSettings {
    /// Closed instances kept for reuse, over all assets; beyond it the longest-kept go first. 0 keeps none.
    int instanceCapacity = 16;
    /// Seconds of real time a closed instance is kept unused before it is destroyed.
    float instanceExpireSeconds = 60.0f;
};

}  // namespace framework
