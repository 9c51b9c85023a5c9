#pragma once

namespace engine {

/// Where a clip starts when a play request switches to it. A request for the entry that is already
/// playing never restarts it, whatever the mode.
enum class FadeMode {
    FromStart,  ///< from its first frame
    Continue,   ///< from where it was when the player last left it (its first frame if never played)
};

}  // namespace engine
