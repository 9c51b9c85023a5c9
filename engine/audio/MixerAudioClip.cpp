#include "engine/audio/MixerAudioClip.h"

#include <utility>

namespace engine {

MixerAudioClip::MixerAudioClip(std::string name, float durationSeconds, Mix_Chunk* chunk)
    : AudioClip(std::move(name), AudioClipKind::Effect, durationSeconds), m_Chunk(chunk) {}

MixerAudioClip::MixerAudioClip(std::string name, float durationSeconds, bool lengthKnown, Mix_Music* music,
                               std::unique_ptr<const std::string> bytes)
    : AudioClip(std::move(name), AudioClipKind::Stream, durationSeconds, lengthKnown),
      m_Music(music),
      m_Bytes(std::move(bytes)) {}

MixerAudioClip::~MixerAudioClip() {
    if (m_Chunk) {
        Mix_FreeChunk(m_Chunk);
    }
    // The music reads from m_Bytes until it is freed, so it goes first.
    if (m_Music) {
        Mix_FreeMusic(m_Music);
    }
}

}  // namespace engine
