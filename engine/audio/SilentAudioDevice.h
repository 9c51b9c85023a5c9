#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An `AudioDevice` that plays nothing but keeps time as if it did: a voice lasts as long as its clip
/// (from the WAV header), so "is playing" ends when the sound would have ended. Used headless and when
/// no output device opens. Compressed clips it cannot measure last until the next `Update` unless looping.
class SilentAudioDevice final : public AudioDevice {
public:
    /// Only `settings.ChannelCount` matters here.
    explicit SilentAudioDevice(const AudioDeviceSettings& settings = {});
    ~SilentAudioDevice() override;

    bool IsSilent() const override { return true; }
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
    bool IsMusicPlaying() const override { return m_Music.Clip != nullptr; }
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() const override { return m_MusicVolume; }

    void Update(float realDeltaSeconds) override;

    /// Seconds into its clip that the voice would be (wrapped for loops); 0 for a stale id.
    float GetPlaybackSeconds(AudioVoiceId voice) const;
    /// Voices playing or paused now.
    int GetActiveVoiceCount() const;
    /// The clip the music would be playing, or null.
    const AudioClip* GetMusicClip() const { return m_Music.Clip.get(); }

private:
    struct Channel {
        AudioVoiceId Voice = NoAudioVoice;
        std::shared_ptr<const AudioClip> Clip;
        float Volume = 1.0f;
        float Pan = 0.0f;
        bool Loop = false;
        bool Paused = false;
        float Elapsed = 0.0f;
    };
    struct Music {
        std::shared_ptr<const AudioClip> Clip;
        bool Loop = false;
        float Elapsed = 0.0f;
        // Negative while no fade-out runs.
        float FadeOutRemaining = -1.0f;
    };

    Channel* Find(AudioVoiceId voice);
    const Channel* Find(AudioVoiceId voice) const;

    std::vector<Channel> m_Channels;
    AudioVoiceId m_LastVoice = NoAudioVoice;
    Music m_Music;
    float m_MusicVolume = 1.0f;
};

}  // namespace engine
