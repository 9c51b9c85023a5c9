#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioClip;

/// The real `AudioDevice` on SDL2_mixer: effects on mixer channels, music on its one stream. Finished
/// channels are found by polling in `Update`, never through mixer callbacks (they run on the audio thread).
/// SDL_mixer has one output, so only one of these may be open at a time.
class MixerAudioDevice final : public AudioDevice {
public:
    /// Opens the default output; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioDevice> Open(const AudioDeviceSettings& settings, std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool IsSilent() const override { return false; }
    int GetChannelCount() const override { return static_cast<int>(m_Channels.size()); }

    std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::string bytes, AudioClipKind kind,
                                        std::string& error) override;

    AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip, const AudioVoiceParams& params) override;
    void Stop(AudioVoiceId voice) override;
    void Pause(AudioVoiceId voice) override;
    void Resume(AudioVoiceId voice) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetPan(AudioVoiceId voice, float pan) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    bool IsPaused(AudioVoiceId voice) const override;
    float GetVolume(AudioVoiceId voice) const override;
    float GetPan(AudioVoiceId voice) const override;

    bool PlayMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    bool IsMusicPlaying() const override { return m_MusicClip != nullptr; }
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() const override { return m_MusicVolume; }

    void Update(float realDeltaSeconds) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Channel {
        AudioVoiceId Voice = NoAudioVoice;
        std::shared_ptr<const MixerAudioClip> Clip;
        float Volume = 1.0f;
        float Pan = 0.0f;
        bool Paused = false;
        // A voice started part-way plays a copy of the clip's tail first; a looping one then goes on with
        // the whole clip from the top.
        std::vector<std::uint8_t> TailBytes;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> TailChunk;
        bool LoopAfterTail = false;
    };

    MixerAudioDevice(int frequency, int channelCount, int bytesPerFrame);
    Channel* Find(AudioVoiceId voice);
    const Channel* Find(AudioVoiceId voice) const;
    void Release(int channel);

    int m_Frequency;
    int m_BytesPerFrame;
    std::vector<Channel> m_Channels;
    AudioVoiceId m_LastVoice = NoAudioVoice;
    std::shared_ptr<const MixerAudioClip> m_MusicClip;
    float m_MusicVolume = 1.0f;
};

}  // namespace engine
