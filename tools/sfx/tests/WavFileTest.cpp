#include "tools/sfx/WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sfx {
namespace {

WavData Stereo() {
    WavData data;
    data.Channels = 2;
    data.SampleRate = 44100;
    data.Samples = {0, 1, -1, 32767, -32767, -32768, 1234, -4321};
    return data;
}

std::vector<std::uint8_t> BytesOf(const WavData& data) {
    // ctest runs each test in its own process, in parallel: every process writes its own file.
    const std::filesystem::path path =
        std::filesystem::path(TERVANE_SFX_SCRATCH) / ("bytes-" + std::to_string(::getpid()) + ".wav");
    EXPECT_EQ(WavFile::Write(path, data), "");
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

void SetU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xff);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    SetU16(bytes, at, static_cast<std::uint16_t>(value & 0xffff));
    SetU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

TEST(WavFile, WritesIntoNewFoldersAndReadsBackTheSameSamples) {
    const std::filesystem::path path =
        std::filesystem::path(TERVANE_SFX_SCRATCH) / "nested" / "deeper" / "round.wav";
    std::filesystem::remove_all(std::filesystem::path(TERVANE_SFX_SCRATCH) / "nested");  // own test only
    ASSERT_EQ(WavFile::Write(path, Stereo()), "");
    const WavReadResult read = WavFile::Read(path);
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Data.Channels, 2);
    EXPECT_EQ(read.Data.SampleRate, 44100);
    EXPECT_EQ(read.Data.Samples, Stereo().Samples);
    EXPECT_EQ(std::filesystem::file_size(path), 44u + Stereo().Samples.size() * 2);
}

// Other tools put metadata chunks before the samples; an odd-sized one is followed by a pad byte
// that its size does not count, and a reader that forgets it lands one byte off.
TEST(WavFile, SkipsAnOddSizedChunkAndItsPadByte) {
    std::vector<std::uint8_t> bytes = BytesOf(Stereo());
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    SetU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    const WavReadResult read = WavFile::Parse(bytes, "odd.wav");
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Data.Samples, Stereo().Samples);
}

TEST(WavFile, RefusesBrokenFilesNamingTheFieldAndOffset) {
    // columns: what is wrong, how to break a good stereo file, text the message must contain
    struct Case {
        const char* What;
        std::function<void(std::vector<std::uint8_t>&)> Break;
        const char* Message;
    };
    const Case cases[] = {
        // Cut inside the header: not even a RIFF header.
        {"truncated header", [](auto& b) { b.resize(10); }, "bad.wav: byte 0: file is 10 bytes"},
        // Big-endian RIFX: refused rather than read with its bytes swapped.
        {"not RIFF", [](auto& b) { b[3] = 'X'; }, "byte 0: tag is 'RIFX', expected 'RIFF'"},
        // A RIFF file that is not audio.
        {"not WAVE", [](auto& b) { b[8] = 'A'; }, "byte 8: form type"},
        // Float samples: refused, not misread as integers.
        {"float format", [](auto& b) { SetU16(b, 20, 3); }, "byte 20: field AudioFormat is 3"},
        // 24-bit samples.
        {"24 bit", [](auto& b) { SetU16(b, 34, 24); }, "byte 34: field BitsPerSample is 24"},
        // A frame size that disagrees with the channels and sample size.
        {"block align", [](auto& b) { SetU16(b, 32, 2); }, "byte 32: field BlockAlign is 2, expected 4"},
        // A data rate that disagrees with the sample rate and frame size.
        {"byte rate", [](auto& b) { SetU32(b, 28, 1000); }, "byte 28: field ByteRate is 1000"},
        // The data chunk promises more than the file holds (a cut-off download).
        {"data past end", [](auto& b) { SetU32(b, 40, 4000); },
         "byte 40: chunk 'data' claims 4000 bytes but only 16"},
        // Half a stereo frame.
        {"partial frame",
         [](auto& b) {
             SetU32(b, 40, 14);
             b.resize(b.size() - 2);
         },
         "not a whole number of 4-byte"},
        // The format chunk renamed away: samples cannot be interpreted.
        {"no fmt", [](auto& b) { b[12] = 'x'; }, "'data' chunk comes before any 'fmt ' chunk"},
        // Samples missing altogether.
        {"no data", [](auto& b) { b[36] = 'x'; }, "no 'data' chunk"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = BytesOf(Stereo());
        c.Break(bytes);
        const WavReadResult read = WavFile::Parse(bytes, "bad.wav");
        EXPECT_FALSE(read.Ok()) << c.What;
        EXPECT_NE(read.Error.find(c.Message), std::string::npos) << c.What << ": " << read.Error;
    }
}

TEST(WavFile, ReportsAMissingFileByName) {
    const WavReadResult read = WavFile::Read(std::filesystem::path(TERVANE_SFX_SCRATCH) / "absent.wav");
    EXPECT_NE(read.Error.find("absent.wav: cannot open file"), std::string::npos) << read.Error;
}

}  // namespace
}  // namespace sfx
