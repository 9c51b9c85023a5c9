/*
 * Stores what is known about a clip and forces the duration to 0 when the length is unknown.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, AudioClipKind kind, float durationSeconds, bool lengthKnown)
    : m_Name(std::move(name)),
      m_Kind(kind),
      m_DurationSeconds(lengthKnown ? durationSeconds : 0.0f),
      m_LengthKnown(lengthKnown) {}

AudioClip::~AudioClip() = default;

}  // namespace engine
