#pragma once

#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

/// A clip decoded by SDL_mixer: a whole chunk for effects, or a music stream that reads from the file
/// bytes it keeps. Made only by `MixerAudioDevice`.
class MixerAudioClip final : public AudioClip {
public:
    /// Takes ownership of `chunk`.
    MixerAudioClip(std::string name, float durationSeconds, Mix_Chunk* chunk);
    /// Takes ownership of `music`, which streams from `bytes`; the bytes stay where they are for as long
    /// as the music lives.
    MixerAudioClip(std::string name, float durationSeconds, bool lengthKnown, Mix_Music* music,
                   std::unique_ptr<const std::string> bytes);
    ~MixerAudioClip() override;

    /// The decoded samples of an effect clip, in the device's format; null for a stream.
    Mix_Chunk* GetChunk() const { return m_Chunk; }
    /// The music of a stream clip; null for an effect.
    Mix_Music* GetMusic() const { return m_Music; }

private:
    Mix_Chunk* m_Chunk = nullptr;
    Mix_Music* m_Music = nullptr;
    std::unique_ptr<const std::string> m_Bytes;
};

}  // namespace engine
