/*
 * Works out a WAV file's format, sample position and frame count from its chunk headers, without
 * decoding samples. `Parse` checks the 12-byte RIFF header, walks the chunks until it reaches the
 * data, then derives the frame count from the block size, the fact chunk or the byte rate, in that
 * order of preference. `GetDurationSeconds` divides that count by the sample rate. The read
 * helpers do no bounds checks, so `Parse` must prove that the bytes exist before each read.
 */
#include "engine/audio/WavInfo.h"

#include <spdlog/fmt/fmt.h>

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatALaw = 6;
constexpr std::uint16_t FormatMuLaw = 7;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian, with bytes `at` and `at + 1` required to exist. The bytes 0x44 0xAC give 0xAC44,
// which is 44100. The unsigned casts stop bytes of 0x80 and up from sign-extending into the other
// half.
std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    // The upper half is widened before the shift, because a 16-bit value promotes to int and
    // shifting that by 16 could overflow it.
    return static_cast<std::uint32_t>(Read16(bytes, at)) | static_cast<std::uint32_t>(Read16(bytes, at + 2))
                                                               << 16;
}

bool IsUncompressed(std::uint16_t formatTag) {
    return formatTag == FormatPcm || formatTag == FormatFloat || formatTag == FormatALaw ||
           formatTag == FormatMuLaw || formatTag == FormatExtensible;
}

}  // namespace

double WavInfo::GetDurationSeconds() const {
    // A default-constructed `WavInfo` has a rate of 0 and reports no length instead of dividing by
    // zero.
    return SampleRate == 0 ? 0.0 : static_cast<double>(FrameCount) / SampleRate;
}

// Other RIFF containers pass this test as well; `Parse` turns them away at byte 8.
bool WavInfo::LooksLikeWav(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF";
}

bool WavInfo::Parse(std::string_view bytes, WavInfo& info, std::string& error) {
    // Clears values left by an earlier parse. After a failure `info` may be partly filled, so use
    // it only when this returns true.
    info = WavInfo{};
    if (bytes.size() < 12) {
        error =
            fmt::format("WAV header: file is {} bytes, shorter than the 12-byte RIFF header", bytes.size());
        return false;
    }
    if (bytes.substr(0, 4) != "RIFF") {
        error = "WAV header: byte 0: expected \"RIFF\"";
        return false;
    }
    if (bytes.substr(8, 4) != "WAVE") {
        error = "WAV header: byte 8: expected \"WAVE\"";
        return false;
    }

    // Walk the chunks. Unknown chunks (LIST, cue, ...) are skipped; the RIFF size field is not trusted
    // because many tools write it wrong, the real file length bounds every chunk instead.
    bool haveFormat = false;
    bool haveData = false;
    std::uint32_t factFrames = 0;
    bool haveFact = false;
    std::size_t at = 12;
    // Each pass needs a full 8-byte chunk header, so a shorter tail ends the walk. It also ends at
    // the first data chunk, which means a fact chunk counts only if it comes earlier.
    while (at + 8 <= bytes.size() && !haveData) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t remaining = bytes.size() - body;
        // Comparing with what remains, instead of adding the claimed size to an offset, cannot
        // overflow. It also keeps `body + size` within the file.
        if (size > remaining) {
            error = fmt::format("WAV chunk \"{}\" at byte {}: claims {} bytes but only {} remain", id, at,
                                size, remaining);
            return false;
        }
        if (id == "fmt ") {
            // The reads below reach `body + 15`, so 16 bytes are the least that keeps them in
            // bounds.
            if (size < 16) {
                error = fmt::format("WAV fmt chunk at byte {}: {} bytes, needs at least 16", at, size);
                return false;
            }
            info.FormatTag = Read16(bytes, body);
            info.ChannelCount = Read16(bytes, body + 2);
            info.SampleRate = Read32(bytes, body + 4);
            info.ByteRate = Read32(bytes, body + 8);
            info.BlockAlign = Read16(bytes, body + 12);
            info.BitsPerSample = Read16(bytes, body + 14);
            if (info.ChannelCount == 0) {
                error = fmt::format("WAV fmt chunk: byte {}: channel count is 0", body + 2);
                return false;
            }
            if (info.SampleRate == 0) {
                error = fmt::format("WAV fmt chunk: byte {}: sample rate is 0", body + 4);
                return false;
            }
            // The frame count of uncompressed data is divided by this value.
            if (info.BlockAlign == 0) {
                error = fmt::format("WAV fmt chunk: byte {}: block align is 0", body + 12);
                return false;
            }
            if (IsUncompressed(info.FormatTag) && info.BitsPerSample == 0) {
                error = fmt::format("WAV fmt chunk: byte {}: bits per sample is 0", body + 14);
                return false;
            }
            haveFormat = true;
        } else if (id == "fact" && size >= 4) {
            factFrames = Read32(bytes, body);
            haveFact = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = fmt::format("WAV data chunk at byte {}: comes before any fmt chunk", at);
                return false;
            }
            info.DataOffset = body;
            info.DataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) {
        error = "WAV header: no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "WAV header: no data chunk";
        return false;
    }

    if (IsUncompressed(info.FormatTag)) {
        // An incomplete last frame is dropped: 176402 bytes at 4 per frame give 44100 frames.
        info.FrameCount = info.DataSize / info.BlockAlign;
    } else if (haveFact) {
        info.FrameCount = factFrames;
    } else if (info.ByteRate != 0) {
        // Estimates the length from the average byte rate. Multiplying first in 64 bits keeps
        // precision without overflow: 8000 bytes at 44100 Hz and 16000 bytes per second give 22050
        // frames, or half a second.
        info.FrameCount = static_cast<std::uint64_t>(info.DataSize) * info.SampleRate / info.ByteRate;
    } else {
        error =
            fmt::format("WAV fmt chunk: compressed format {:#06x} with no fact chunk and a byte rate of 0",
                        info.FormatTag);
        return false;
    }
    if (info.FrameCount == 0) {
        // Stepping back 8 bytes names the start of the chunk header, as the other messages do.
        error = fmt::format("WAV data chunk at byte {}: holds no sample frames", info.DataOffset - 8);
        return false;
    }
    return true;
}

}  // namespace engine
