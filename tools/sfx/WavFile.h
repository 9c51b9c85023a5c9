#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sfx {

// Contents of a 16-bit PCM WAV file.
struct WavData {
    int Channels = 1;
    int SampleRate = 44100;
    // Interleaved, Channels samples per frame.
    std::vector<std::int16_t> Samples;

    std::size_t Frames() const {
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
};

// Outcome of WavFile::Read: Error is empty on success and otherwise names the file, the byte offset
// and the field that is wrong.
struct WavReadResult {
    WavData Data;
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// Reads and writes the canonical RIFF/WAVE layout with 16-bit PCM samples.
class WavFile {
public:
    // Writes data to path (creating missing parent folders); returns an error message, empty on success.
    static std::string Write(const std::filesystem::path& path, const WavData& data);
    // Reads path. Chunks other than "fmt " and "data" are skipped; anything but 16-bit integer PCM
    // is refused with a message.
    static WavReadResult Read(const std::filesystem::path& path);
    // Parses bytes already in memory; name is only used in messages.
    static WavReadResult Parse(const std::vector<std::uint8_t>& bytes, const std::string& name);
};

}  // namespace sfx
