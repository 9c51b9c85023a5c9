#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// What a RIFF/WAVE file header says about its samples; enough to know a clip's length without decoding.
struct WavInfo {
    /// The `fmt ` chunk's format tag: 1 PCM, 3 IEEE float, 0xFFFE extensible, others compressed.
    std::uint16_t FormatTag = 0;
    std::uint16_t ChannelCount = 0;
    /// Frames per second.
    std::uint32_t SampleRate = 0;
    std::uint32_t ByteRate = 0;
    /// Bytes per frame (all channels).
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    /// Where the sample bytes start in the file, and how many there are.
    std::size_t DataOffset = 0;
    std::size_t DataSize = 0;
    /// Sample frames in the file.
    std::uint64_t FrameCount = 0;

    /// Length in seconds at the file's own rate.
    double GetDurationSeconds() const;

    /// True if the bytes start like a RIFF/WAVE file (worth parsing for a precise message).
    static bool LooksLikeWav(std::string_view bytes);

    /// Reads the header of a whole WAV file. On failure returns false and sets `error` to what is wrong
    /// and at which byte offset; a file without samples is an error.
    static bool Parse(std::string_view bytes, WavInfo& info, std::string& error);
};

}  // namespace engine
