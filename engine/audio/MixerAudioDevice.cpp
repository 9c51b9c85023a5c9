/*
 * Plays effects and one music track through SDL_mixer. LoadClip turns file bytes into clips, Play
 * puts an effect on a free channel and returns an id, and the other voice calls look that id up in
 * m_Channels, where entry i stands for mixer channel i. Channels and music keep a shared pointer
 * to their clip, so its samples outlive the playback. Update has to run regularly: it frees
 * channels whose sound has ended, carries on loops that began partway through, and lets go of
 * finished music.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/audio/MixerAudioClip.h"
#include "engine/audio/WavInfo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <climits>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps the linear gain to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64,
// and anything above 1 gives 128.
int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer pans by attenuating one side: 255/255 is the centre (and removes the effect).
void ApplyPan(int channel, float pan) {
    // The side the pan leans away from is turned down and the other stays at 255. A pan of 0.5
    // gives left 128 (127.5 rounded) and right 255; -1 gives left 255 and right 0.
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (clamped > 0.0f ? 1.0f - clamped : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (clamped < 0.0f ? 1.0f + clamped : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

// For a chunk made by Mix_QuickLoad_RAW this frees only the chunk structure; the sample bytes stay
// with whoever owns them.
void MixerAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(const AudioDeviceSettings& settings,
                                                         std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(settings.Frequency, MIX_DEFAULT_FORMAT, 2, std::max(settings.ChunkFrames, 64)) != 0) {
        // The message is copied before the subsystem is shut down, since later SDL calls may
        // replace it. Quitting here balances the SDL_InitSubSystem above.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Decoders that fail to load only cost their formats; WAV needs none.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns a bit mask of the decoders that are ready, so every wanted bit has to be
    // compared.
    if ((Mix_Init(wanted) & wanted) != wanted) {
        spdlog::debug("Audio: not every decoder loaded: {}", Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    // The device may open with other values than requested. Durations and byte offsets are
    // computed from these actual ones; 16-bit stereo, for example, gives 16 / 8 * 2 = 4 bytes per
    // frame.
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    const int channelCount = Mix_AllocateChannels(std::max(settings.ChannelCount, 1));
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outputChannels;
    spdlog::info("Audio: {} Hz, {} output channels, {} mixing channels on '{}'", frequency, outputChannels,
                 channelCount, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, channelCount, bytesPerFrame));
}

// The channel list gets one entry per allocated mixer channel and must keep that size, because an
// entry's position doubles as the mixer's channel number.
MixerAudioDevice::MixerAudioDevice(int frequency, int channelCount, int bytesPerFrame)
    : m_Frequency(frequency),
      m_BytesPerFrame(bytesPerFrame),
      m_Channels(static_cast<std::size_t>(channelCount)) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Clips and tail chunks are let go only after everything has been halted, so the mixer no
    // longer reads them, and before the mixer itself is closed.
    m_Channels.clear();
    m_MusicClip.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::LoadClip(const std::string& name, std::string bytes,
                                                      AudioClipKind kind, std::string& error) {
    // SDL takes the size of a memory block as an int, so a larger file would not survive the casts
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = name + ": file too large to decode";
        return nullptr;
    }
    // SDL's own WAV messages say little; the header check names the field and offset.
    if (WavInfo::LooksLikeWav(bytes)) {
        WavInfo info;
        std::string wavError;
        if (!WavInfo::Parse(bytes, info, wavError)) {
            error = name + ": " + wavError;
            return nullptr;
        }
    }

    if (kind == AudioClipKind::Stream) {
        // The music keeps reading from these bytes while it plays. Holding the string on the heap
        // keeps its data at one address when ownership passes to the clip; moving a short string
        // itself could relocate its characters.
        auto owned = std::make_unique<const std::string>(std::move(bytes));
        Mix_Music* music =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(owned->data(), static_cast<int>(owned->size())), SDL_TRUE);
        if (!music) {
            error = name + ": cannot decode music: " + Mix_GetError();
            return nullptr;
        }
        // A negative duration means that the decoder cannot tell; it is stored as 0 with the
        // length marked unknown.
        const double duration = Mix_MusicDuration(music);
        return std::make_shared<MixerAudioClip>(name, static_cast<float>(std::max(duration, 0.0)),
                                                duration > 0.0, music, std::move(owned));
    }

    // Effects are decoded in full here, so unlike music they do not need the file bytes after this
    // call.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE);
    if (!chunk) {
        error = name + ": cannot decode: " + Mix_GetError();
        return nullptr;
    }
    // Play divides by the bytes per frame and wraps by the frame count, so a clip with less than
    // one whole frame is refused here.
    if (m_BytesPerFrame == 0 || chunk->alen < static_cast<Uint32>(m_BytesPerFrame)) {
        Mix_FreeChunk(chunk);
        error = name + ": holds no samples";
        return nullptr;
    }
    // The chunk is already converted to the device's format, hence the device's own figures:
    // 192000 bytes at 4 per frame are 48000 frames, or 1 second at 48000 Hz.
    const double frames = static_cast<double>(chunk->alen) / m_BytesPerFrame;
    return std::make_shared<MixerAudioClip>(name, static_cast<float>(frames / m_Frequency), chunk);
}

MixerAudioDevice::Channel* MixerAudioDevice::Find(AudioVoiceId voice) {
    // Free channels carry NoAudioVoice too, so without this check the search would return the
    // first free one.
    if (voice == NoAudioVoice) {
        return nullptr;
    }
    const auto it = std::find_if(m_Channels.begin(), m_Channels.end(),
                                 [voice](const Channel& channel) { return channel.Voice == voice; });
    return it == m_Channels.end() ? nullptr : &*it;
}

const MixerAudioDevice::Channel* MixerAudioDevice::Find(AudioVoiceId voice) const {
    return const_cast<MixerAudioDevice*>(this)->Find(voice);
}

void MixerAudioDevice::Release(int channel) {
    // Halting first: the tail chunk must not be freed while the mixer still reads it.
    Mix_HaltChannel(channel);
    m_Channels[static_cast<std::size_t>(channel)] = Channel{};
}

AudioVoiceId MixerAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                    const AudioVoiceParams& params) {
    auto mixerClip = std::dynamic_pointer_cast<const MixerAudioClip>(clip);
    // A null clip, a clip of another class and a music stream all end up here, the last because
    // its chunk is null.
    if (!mixerClip || !mixerClip->GetChunk()) {
        spdlog::warn("Audio: '{}' is not an effect clip of this device and cannot play on a channel",
                     clip ? clip->GetName() : "");
        return NoAudioVoice;
    }
    const Mix_Chunk* chunk = mixerClip->GetChunk();
    const Uint32 totalFrames = chunk->alen / static_cast<Uint32>(m_BytesPerFrame);
    auto startFrame =
        static_cast<Uint32>(std::max(params.StartSeconds, 0.0f) * static_cast<float>(m_Frequency));
    // A loop wraps its start: 1.25 s at 48000 Hz is frame 60000, which in a clip of 48000 frames
    // becomes frame 12000. A start exactly at the end wraps to 0 and takes the plain path below.
    if (startFrame >= totalFrames) {
        if (!params.Loop) {
            spdlog::warn("Audio: '{}' cannot start at {} s, past its end at {} s", clip->GetName(),
                         params.StartSeconds, clip->GetDurationSeconds());
            return NoAudioVoice;
        }
        startFrame %= totalFrames;
    }

    // A channel is free only when we hold no voice on it and the mixer is done with it.
    int index = -1;
    for (std::size_t i = 0; i < m_Channels.size(); ++i) {
        // A voice whose sound has ended still occupies its channel until Update releases it.
        if (m_Channels[i].Voice == NoAudioVoice && Mix_Playing(static_cast<int>(i)) == 0) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        return NoAudioVoice;
    }

    Channel& channel = m_Channels[static_cast<std::size_t>(index)];
    channel = Channel{};
    channel.Clip = mixerClip;
    channel.Volume = std::clamp(params.Volume, 0.0f, 1.0f);
    channel.Pan = std::clamp(params.Pan, -1.0f, 1.0f);
    // Volume and pan go on before the first sample is mixed.
    Mix_Volume(index, ToMixerVolume(channel.Volume));
    ApplyPan(index, channel.Pan);

    int started = -1;
    // A chunk can only be played from its beginning, so a later start plays a copy of the
    // remaining samples. When looping, that tail plays once and Update then starts the whole clip.
    if (startFrame > 0) {
        const std::size_t offset =
            static_cast<std::size_t>(startFrame) * static_cast<std::size_t>(m_BytesPerFrame);
        // Mix_QuickLoad_RAW points at these bytes without copying them, so they must stay
        // unchanged until the tail has finished. At 4 bytes per frame, frame 12000 starts at byte
        // 48000.
        channel.TailBytes.assign(chunk->abuf + offset, chunk->abuf + chunk->alen);
        channel.TailChunk.reset(
            Mix_QuickLoad_RAW(channel.TailBytes.data(), static_cast<Uint32>(channel.TailBytes.size())));
        channel.LoopAfterTail = params.Loop;
        if (channel.TailChunk) {
            started = Mix_PlayChannel(index, channel.TailChunk.get(), 0);
        }
    } else {
        // For channels the last argument counts extra repeats: 0 plays once, -1 repeats without
        // end.
        started = Mix_PlayChannel(index, mixerClip->GetChunk(), params.Loop ? -1 : 0);
    }
    // Also reached when the tail chunk could not be created, since started is then still -1.
    if (started < 0) {
        spdlog::warn("Audio: cannot play '{}': {}", clip->GetName(), Mix_GetError());
        Release(index);
        return NoAudioVoice;
    }
    // The id is set last, so a failed start uses none up and leaves the channel marked free.
    channel.Voice = ++m_LastVoice;
    return channel.Voice;
}

void MixerAudioDevice::Stop(AudioVoiceId voice) {
    if (Channel* channel = Find(voice)) {
        // The entry's offset in the contiguous channel list is the mixer's channel number.
        Release(static_cast<int>(channel - m_Channels.data()));
    }
}

void MixerAudioDevice::Pause(AudioVoiceId voice) {
    if (Channel* channel = Find(voice)) {
        // The mixer still reports a paused channel as playing, so Update does not retire it.
        Mix_Pause(static_cast<int>(channel - m_Channels.data()));
        channel->Paused = true;
    }
}

void MixerAudioDevice::Resume(AudioVoiceId voice) {
    if (Channel* channel = Find(voice)) {
        Mix_Resume(static_cast<int>(channel - m_Channels.data()));
        channel->Paused = false;
    }
}

void MixerAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
    if (Channel* channel = Find(voice)) {
        channel->Volume = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(static_cast<int>(channel - m_Channels.data()), ToMixerVolume(channel->Volume));
    }
}

void MixerAudioDevice::SetPan(AudioVoiceId voice, float pan) {
    if (Channel* channel = Find(voice)) {
        channel->Pan = std::clamp(pan, -1.0f, 1.0f);
        ApplyPan(static_cast<int>(channel - m_Channels.data()), channel->Pan);
    }
}

bool MixerAudioDevice::IsPlaying(AudioVoiceId voice) const {
    return Find(voice) != nullptr;
}

bool MixerAudioDevice::IsPaused(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel && channel->Paused;
}

float MixerAudioDevice::GetVolume(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel ? channel->Volume : 0.0f;
}

float MixerAudioDevice::GetPan(AudioVoiceId voice) const {
    const Channel* channel = Find(voice);
    return channel ? channel->Pan : 0.0f;
}

bool MixerAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                 float fadeInSeconds) {
    auto mixerClip = std::dynamic_pointer_cast<const MixerAudioClip>(clip);
    if (!mixerClip || !mixerClip->GetMusic()) {
        spdlog::warn("Audio: '{}' is not a stream clip of this device and cannot play as music",
                     clip ? clip->GetName() : "");
        return false;
    }
    // The stored gain is applied before the start, so the track does not begin at another volume.
    Mix_VolumeMusic(ToMixerVolume(m_MusicVolume));
    // Music counts whole plays, not extra repeats as channels do, so once is 1 here.
    const int loops = loop ? -1 : 1;
    const int fadeMs = static_cast<int>(std::max(fadeInSeconds, 0.0f) * 1000.0f);
    const int result = fadeMs > 0 ? Mix_FadeInMusic(mixerClip->GetMusic(), loops, fadeMs)
                                  : Mix_PlayMusic(mixerClip->GetMusic(), loops);
    // After a failure the earlier clip stays held until Update finds that no music is playing.
    if (result != 0) {
        spdlog::warn("Audio: cannot play music '{}': {}", clip->GetName(), Mix_GetError());
        return false;
    }
    // The old track (if any) was halted by the mixer when the new one started; now it can go.
    m_MusicClip = std::move(mixerClip);
    return true;
}

void MixerAudioDevice::StopMusic(float fadeOutSeconds) {
    if (!m_MusicClip) {
        return;
    }
    const int fadeMs = static_cast<int>(std::max(fadeOutSeconds, 0.0f) * 1000.0f);
    // A result of 0 means that no fade was started; the music is then halted at once, as it is for
    // fades shorter than a millisecond.
    if (fadeMs > 0 && Mix_FadeOutMusic(fadeMs) != 0) {
        return;  // Update releases the clip once the fade has finished.
    }
    Mix_HaltMusic();
    m_MusicClip.reset();
}

void MixerAudioDevice::SetMusicVolume(float volume) {
    // Kept as well as applied, because PlayMusic sets it again for the next track.
    m_MusicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(ToMixerVolume(m_MusicVolume));
}

void MixerAudioDevice::Update(float) {
    for (std::size_t i = 0; i < m_Channels.size(); ++i) {
        Channel& channel = m_Channels[i];
        const int index = static_cast<int>(i);
        // Only channels that hold a voice and have gone quiet need work; paused ones still count
        // as playing.
        if (channel.Voice == NoAudioVoice || Mix_Playing(index) != 0) {
            continue;
        }
        if (channel.LoopAfterTail) {
            channel.LoopAfterTail = false;
            // The tail has finished, so it can go. The chunk is dropped before the bytes it points
            // into.
            channel.TailChunk.reset();
            channel.TailBytes.clear();
            // The mixer drops a channel's effects when it finishes, so the pan goes back on.
            ApplyPan(index, channel.Pan);
            // Volume belongs to the channel and carries over to the new chunk, so it is not set
            // again. If the start fails, control falls through to Release and the voice ends.
            if (Mix_PlayChannel(index, channel.Clip->GetChunk(), -1) >= 0) {
                continue;
            }
            spdlog::warn("Audio: cannot loop '{}': {}", channel.Clip->GetName(), Mix_GetError());
        }
        Release(index);
    }
    // Music that is fading out still counts as playing, so its clip is held until the fade is
    // over.
    if (m_MusicClip && Mix_PlayingMusic() == 0) {
        m_MusicClip.reset();
    }
}

}  // namespace engine
