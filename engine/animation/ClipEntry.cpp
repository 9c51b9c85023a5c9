/*
 * Joins the settings of an entry with the clip loaded for them and fits the entry's events to that
 * clip's length.
 */
#include "engine/animation/ClipEntry.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine {

ClipEntry ClipEntry::FromSettings(const ClipEntrySettings& settings,
                                  std::shared_ptr<const AnimationClip> clip) {
    ClipEntry entry;
    entry.clip = std::move(clip);
    entry.fadeDuration = settings.fadeDuration;
    entry.fadeMode = settings.fadeMode;
    entry.speed = settings.speed;
    entry.events = settings.events;
    // Without a clip there is no length to compare with, so the events keep their times.
    if (entry.clip == nullptr) {
        return entry;
    }
    for (ClipEvent& event : entry.events) {
        if (event.time > entry.clip->length) {
            spdlog::warn(
                "Clip entry of '{}': event '{}' at {} s lies past the clip's end ({} s); it fires at the end",
                entry.clip->name, event.function, event.time, entry.clip->length);
            // Ordered events stay ordered: with length 0.8, times 0.5, 0.9, 1.2 become 0.5, 0.8,
            // 0.8.
            event.time = entry.clip->length;
        }
    }
    return entry;
}

}  // namespace engine
