#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipEntrySettings.h"
#include "engine/animation/FadeMode.h"

#include <memory>
#include <vector>

namespace engine {

/// A clip ready to play, with the fade settings and events of one entry of a character's driver.
/// Entries are values: a player recognises "the entry that is already playing" by its clip.
struct ClipEntry {
    std::shared_ptr<const AnimationClip> clip;  ///< null for an empty entry, which plays nothing
    float fadeDuration = 0.25f;                 ///< seconds of game time; 0 switches at once
    FadeMode fadeMode = FadeMode::FromStart;
    float speed = 1.0f;             ///< playback rate; negative values count as 0
    std::vector<ClipEvent> events;  ///< raised besides the clip's own, ordered by time

    /// True when there is no clip.
    bool IsEmpty() const { return clip == nullptr; }

    /// The entry that `settings` describes, playing `clip` (null when the settings name no clip or it
    /// could not be loaded). Events past the clip's end are moved to its end, with a warning, so
    /// that they still fire.
    static ClipEntry FromSettings(const ClipEntrySettings& settings,
                                  std::shared_ptr<const AnimationClip> clip);
};

}  // namespace engine
