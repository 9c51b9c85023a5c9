#pragma once

#include <cstdint>
#include <string>

// Small WAV files made in memory for the audio tests (engine and framework), plus helpers to break them.
namespace tervane::test {

// Byte offsets of the fields in the canonical 44-byte header that MakeWav writes.
inline constexpr std::size_t WavChannelsAt = 22;
inline constexpr std::size_t WavSampleRateAt = 24;
inline constexpr std::size_t WavBlockAlignAt = 32;
inline constexpr std::size_t WavDataSizeAt = 40;
inline constexpr std::size_t WavHeaderSize = 44;

inline void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

inline void AppendLe(std::string& bytes, std::uint32_t value, int size) {
    bytes.append(static_cast<std::size_t>(size), '\0');
    PutLe(bytes, bytes.size() - static_cast<std::size_t>(size), value, size);
}

// A 16-bit PCM file of `frames` frames holding a quiet saw wave.
inline std::string MakeWav(std::uint32_t sampleRate, std::uint16_t channels, std::uint32_t frames) {
    const std::uint32_t blockAlign = channels * 2u;
    const std::uint32_t dataSize = frames * blockAlign;
    std::string bytes = "RIFF";
    AppendLe(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLe(bytes, 16, 4);
    AppendLe(bytes, 1, 2);  // PCM
    AppendLe(bytes, channels, 2);
    AppendLe(bytes, sampleRate, 4);
    AppendLe(bytes, sampleRate * blockAlign, 4);
    AppendLe(bytes, blockAlign, 2);
    AppendLe(bytes, 16, 2);
    bytes += "data";
    AppendLe(bytes, dataSize, 4);
    for (std::uint32_t i = 0; i < frames * channels; ++i) {
        AppendLe(bytes, (i % 64u) * 64u, 2);
    }
    return bytes;
}

// A clip of exactly `seconds` at 8 kHz mono (seconds * 8000 must be whole).
inline std::string MakeWavSeconds(double seconds) {
    return MakeWav(8000, 1, static_cast<std::uint32_t>(seconds * 8000.0 + 0.5));
}

}  // namespace tervane::test
