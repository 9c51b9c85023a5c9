#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Names one playing sound on a device. Ids are never reused, so a stale id simply names nothing.
using AudioVoiceId = std::uint64_t;

/// The id that names no voice; `AudioDevice::Play` returns it when it refuses.
inline constexpr AudioVoiceId NoAudioVoice = 0;

/// How the real device is opened. Plain data; defaults suit a phone.
struct AudioDeviceSettings {
    /// Output sample rate in Hz.
    int Frequency = 48000;
    /// Frames per mixing buffer: smaller is lower latency, larger is safer against underruns.
    int ChunkFrames = 1024;
    /// Sound-effect channels mixed at once; the sound player's agents should not exceed it.
    int ChannelCount = 32;
};

/// How one voice starts.
struct AudioVoiceParams {
    /// Linear gain 0..1.
    float Volume = 1.0f;
    /// Stereo position: -1 full left, 0 centre, 1 full right.
    float Pan = 0.0f;
    /// Repeat until stopped.
    bool Loop = false;
    /// Offset into the clip in seconds; a loop wraps it, a one-shot at or past the end is refused.
    float StartSeconds = 0.0f;
};

/// The game's audio output: sound effects mixed on channels plus one music stream. Every call is made
/// on the game thread; nothing calls back into game code. A voice counts as playing (or paused) until
/// the first `Update` after its clip ends or it is stopped.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// True for the device that plays nothing (headless runs, no sound hardware).
    virtual bool IsSilent() const = 0;
    /// Number of effect channels: at most this many voices play at once.
    virtual int GetChannelCount() const = 0;

    /// Decodes a WAV, OGG or MP3 clip from its file bytes. On failure returns null and sets `error` to
    /// a message naming `name` and what is wrong.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::string bytes,
                                                AudioClipKind kind, std::string& error) = 0;

    /// Starts an effect clip on a free channel; `NoAudioVoice` when every channel is busy or the clip
    /// cannot play here (logged).
    virtual AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip,
                              const AudioVoiceParams& params) = 0;
    /// Ends the voice at once; a stale id is ignored.
    virtual void Stop(AudioVoiceId voice) = 0;
    /// Holds the voice where it is; it keeps its channel.
    virtual void Pause(AudioVoiceId voice) = 0;
    virtual void Resume(AudioVoiceId voice) = 0;
    /// Linear gain 0..1, applied at once.
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    /// -1 left .. 1 right.
    virtual void SetPan(AudioVoiceId voice, float pan) = 0;
    /// True while the voice plays or is paused.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    virtual bool IsPaused(AudioVoiceId voice) const = 0;
    /// The gain last given to the voice; 0 for a stale id.
    virtual float GetVolume(AudioVoiceId voice) const = 0;
    /// The pan last given to the voice; 0 for a stale id.
    virtual float GetPan(AudioVoiceId voice) const = 0;

    /// Replaces the music with a stream clip, fading in over `fadeInSeconds`. False (logged) if it cannot.
    virtual bool PlayMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float fadeInSeconds) = 0;
    /// Fades the music out over `fadeOutSeconds` (0: at once).
    virtual void StopMusic(float fadeOutSeconds) = 0;
    /// True while music plays, including during a fade-out.
    virtual bool IsMusicPlaying() const = 0;
    /// Music gain 0..1, kept across tracks; default 1.
    virtual void SetMusicVolume(float volume) = 0;
    virtual float GetMusicVolume() const = 0;

    /// Retires voices and music that have ended; call once per frame with the unscaled frame time.
    virtual void Update(float realDeltaSeconds) = 0;
};

/// Opens the SDL mixer device, or the silent one when `headless` or when no device opens (one info log).
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, const AudioDeviceSettings& settings = {});

}  // namespace engine
