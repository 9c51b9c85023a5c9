#pragma once

#include <string>

namespace engine {

/// How a clip is held: decoded whole for mixing on a channel, or streamed as the one music track.
enum class AudioClipKind {
    Effect,
    Stream,
};

/// Sound data made by an `AudioDevice` from encoded bytes. Shared (std::shared_ptr) by whoever plays it;
/// a device keeps a clip alive while one of its voices plays it. Only the device that made a clip can play
/// it.
class AudioClip {
public:
    /// `durationSeconds` is ignored (reads 0) when `lengthKnown` is false.
    AudioClip(std::string name, AudioClipKind kind, float durationSeconds, bool lengthKnown = true);
    virtual ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The name it was loaded under (an asset name), for messages.
    const std::string& GetName() const { return m_Name; }
    /// Effects play on channels, streams only as music.
    AudioClipKind GetKind() const { return m_Kind; }
    /// Length of one pass in seconds at normal speed; 0 when unknown.
    float GetDurationSeconds() const { return m_DurationSeconds; }
    /// False when the device could not measure the clip (compressed data on the silent device).
    bool IsLengthKnown() const { return m_LengthKnown; }

private:
    std::string m_Name;
    AudioClipKind m_Kind;
    float m_DurationSeconds;
    bool m_LengthKnown;
};

}  // namespace engine
