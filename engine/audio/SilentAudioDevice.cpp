/*
 * Keeps the books of an audio output without producing sound. `LoadClip` settles how long a clip
 * lasts, `Play` claims a free channel and hands out a voice id, and the other voice calls look
 * that id up through `Find`. Time moves only in `Update`, which advances the unpaused channels and
 * the music and clears those that have run out. A channel is free exactly when its `Voice` is
 * `NoAudioVoice`, so resetting it to a default `Channel` is what ends a voice.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/WavInfo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Containers the real device can decode but this one cannot measure without a decoder.
bool LooksLikeCompressedAudio(std::string_view bytes) {
    // The size check also covers the reads of bytes 0 and 1 below.
    if (bytes.size() < 4) {
        return false;
    }
    // Plain char may be signed, in which case a 0xFF byte would read as -1 and not equal 0xFF;
    // hence the casts.
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    // A frame sync is eleven set bits: all of the first byte and the top three of the second. For
    // example 0xFF 0xFB matches, since 0xFB & 0xE0 is 0xE0.
    return bytes.substr(0, 4) == "OggS" || bytes.substr(0, 4) == "fLaC" || bytes.substr(0, 3) == "ID3" ||
           (b0 == 0xFF && (b1 & 0xE0) == 0xE0);  // an MPEG audio frame sync
}

}  // namespace

// A count of zero or less still yields one channel; the clamp also keeps a negative value from
// becoming a huge size.
SilentAudioDevice::SilentAudioDevice(const AudioDeviceSettings& settings)
    : m_Channels(static_cast<std::size_t>(std::max(settings.ChannelCount, 1))) {}

SilentAudioDevice::~SilentAudioDevice() = default;

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::string& name, std::string bytes,
                                                       AudioClipKind kind, std::string& error) {
    // Anything starting as RIFF is settled here: a WAV that fails to parse is an error and does
    // not fall through to the compressed check.
    if (WavInfo::LooksLikeWav(bytes)) {
        WavInfo info;
        std::string wavError;
        if (!WavInfo::Parse(bytes, info, wavError)) {
            error = name + ": " + wavError;
            return nullptr;
        }
        return std::make_shared<AudioClip>(name, kind, static_cast<float>(info.GetDurationSeconds()));
    }
    if (LooksLikeCompressedAudio(bytes)) {
        // The length is passed as 0 and flagged unknown, so `Play` and `Update` must ask
        // `IsLengthKnown` before using the duration.
        return std::make_shared<AudioClip>(name, kind, 0.0f, false);
    }
    error = name + ": not a WAV, OGG, FLAC or MP3 file";
    return nullptr;
}

SilentAudioDevice::Channel* SilentAudioDevice::Find(AudioVoiceId voice) {
    // Free channels carry this id too, so without the check a lookup of `NoAudioVoice` would
    // return a free channel.
    if (voice == NoAudioVoice) {
        return nullptr;
    }
    const auto it = std::find_if(m_Channels.begin(), m_Channels.end(),
                                 [voice](const Channel& channel) { return channel.Voice == voice; });
    return it == m_Channels.end() ? nullptr : &*it;
}

const SilentAudioDevice::Channel* SilentAudioDevice::Find(AudioVoiceId voice) const {
    return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

AudioVoiceId SilentAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                     const AudioVoiceParams& params) {
    if (!clip || clip->GetKind() != AudioClipKind::Effect) {
        spdlog::warn("Audio: '{}' is not an effect clip and cannot play on a channel",
                     clip ? clip->GetName() : "");
        return NoAudioVoice;
    }
    float start = std::max(params.StartSeconds, 0.0f);
    const float duration = clip->GetDurationSeconds();
    // With an unknown length there is nothing to check the start against, so it is kept as given.
    if (clip->IsLengthKnown() && start > 0.0f) {
        if (params.Loop) {
            // A looping start wraps into the clip: 7.5 s into a 2 s clip becomes 1.5 s.
            start = std::fmod(start, duration);
        } else if (start >= duration) {
            spdlog::warn("Audio: '{}' cannot start at {} s, past its end at {} s", clip->GetName(), start,
                         duration);
            return NoAudioVoice;
        }
    }
    const auto free = std::find_if(m_Channels.begin(), m_Channels.end(),
                                   [](const Channel& channel) { return channel.Voice == NoAudioVoice; });
    // No playing voice is evicted to make room; the caller just gets no voice. Paused voices keep
    // their channels and count as taken.
    if (free == m_Channels.end()) {
        return NoAudioVoice;
    }
    *free = Channel{++m_LastVoice,
                    clip,
                    std::clamp(params.Volume, 0.0f, 1.0f),
                    std::clamp(params.Pan, -1.0f, 1.0f),
                    params.Loop,
                    false,
                    start};
    // Ids count up with each voice started, so the id of a finished voice does not match a later
    // voice on the same channel.
    return free->Voice;
}

void SilentAudioDevice::Stop(AudioVoiceId voice) {
    // Resetting the whole channel frees it for `Play` and drops its reference to the clip. A stale
    // id finds nothing and is ignored.
    if (Channel* channel = Find(voice)) {
        *channel = Channel{};
    }
}

void SilentAudioDevice::Pause(AudioVoiceId voice) {
    if (Channel* channel = Find(voice)) {
        channel->Paused = true;
    }
}

void SilentAudioDevice::Resume(AudioVoiceId voice) {
    if (Channel* channel = Find(voice)) {
        channel->Paused = false;
    }
}

void SilentAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
    if (Channel* channel = Find(voice)) {
        channel->Volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void SilentAudioDevice::SetPan(AudioVoiceId voice, float pan) {
    if (Channel* channel = Find(voice)) {
        channel->Pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

bool SilentAudioDevice::IsPlaying(AudioVoiceId voice) const {
    return Find(voice) != nullptr;
}

bool SilentAudioDevice::IsPaused(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel && channel->Paused;
}

float SilentAudioDevice::GetVolume(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel ? channel->Volume : 0.0f;
}

// A stale id reads as 0, the same as a centred voice, so use `IsPlaying` to tell them apart.
float SilentAudioDevice::GetPan(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel ? channel->Pan : 0.0f;
}

float SilentAudioDevice::GetPlaybackSeconds(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel ? channel->Elapsed : 0.0f;
}

int SilentAudioDevice::GetActiveVoiceCount() const {
    return static_cast<int>(std::count_if(m_Channels.begin(), m_Channels.end(), [](const Channel& channel) {
        return channel.Voice != NoAudioVoice;
    }));
}

bool SilentAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float) {
    if (!clip || clip->GetKind() != AudioClipKind::Stream) {
        spdlog::warn("Audio: '{}' is not a stream clip and cannot play as music",
                     clip ? clip->GetName() : "");
        return false;
    }
    // Replacing the whole record drops the previous track along with any fade-out it was in. The
    // volume lives outside the record and carries over.
    m_Music = Music{clip, loop, 0.0f, -1.0f};
    return true;
}

void SilentAudioDevice::StopMusic(float fadeOutSeconds) {
    if (!m_Music.Clip) {
        return;
    }
    if (fadeOutSeconds > 0.0f) {
        // The clip stays set during the fade, so `IsMusicPlaying` remains true until `Update` has
        // counted the time down. Calling again restarts the countdown with the new length.
        m_Music.FadeOutRemaining = fadeOutSeconds;
    } else {
        m_Music = Music{};
    }
}

void SilentAudioDevice::SetMusicVolume(float volume) {
    m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioDevice::Update(float realDeltaSeconds) {
    // A negative delta counts as no time passed, so play heads do not run backwards.
    const float delta = std::max(realDeltaSeconds, 0.0f);
    // Advances a play head; true when a one-shot has run out.
    const auto advance = [delta](const AudioClip& clip, bool loop, float& elapsed) {
        // With no length to compare against, a one-shot ends at its first unpaused update and a
        // loop goes on until stopped.
        if (!clip.IsLengthKnown()) {
            return !loop;
        }
        elapsed += delta;
        if (elapsed < clip.GetDurationSeconds()) {
            return false;
        }
        if (!loop) {
            return true;
        }
        // The remainder carries over, so loops do not drift: a 2 s clip at 1.9 s advanced by 0.3 s
        // lands at 0.2 s. A delta longer than the clip folds the same way.
        elapsed = std::fmod(elapsed, clip.GetDurationSeconds());
        return false;
    };

    for (Channel& channel : m_Channels) {
        if (channel.Voice != NoAudioVoice && !channel.Paused &&
            advance(*channel.Clip, channel.Loop, channel.Elapsed)) {
            channel = Channel{};
        }
    }
    if (m_Music.Clip) {
        // Music that loops does not end here, only through the fade below, `StopMusic` or a
        // replacement.
        bool ended = advance(*m_Music.Clip, m_Music.Loop, m_Music.Elapsed);
        if (m_Music.FadeOutRemaining >= 0.0f) {
            // Dropping below zero ends the music in this same call, so the leftover is not
            // mistaken for the negative "no fade" mark. A 0.5 s fade with 0.3 s updates goes to
            // 0.2, then to about -0.1 and ends.
            m_Music.FadeOutRemaining -= delta;
            ended = ended || m_Music.FadeOutRemaining <= 0.0f;
        }
        if (ended) {
            m_Music = Music{};
        }
    }
}

}  // namespace engine
