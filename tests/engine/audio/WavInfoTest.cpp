#include "engine/audio/WavInfo.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using tervane::test::MakeWav;
using tervane::test::PutLe;

// A valid file with an odd-sized chunk (and its pad byte) between fmt and data.
std::string WithOddChunkBeforeData() {
    const std::string plain = MakeWav(8000, 1, 800);
    std::string bytes = plain.substr(0, 36);
    bytes += "LIST";
    tervane::test::AppendLe(bytes, 3, 4);
    bytes += std::string("abc") + '\0';
    bytes += plain.substr(36);
    return bytes;
}

TEST(WavInfoTest, ReadsLengthOrNamesTheBrokenField) {
    struct Case {
        const char* what;
        std::function<std::string()> make;
        double duration;        // expected seconds when the file is good
        const char* errorPart;  // expected part of the message when it is not (null: good)
    };
    const Case cases[] = {
        // Mono 8 kHz: frames are two bytes.
        {"mono", [] { return MakeWav(8000, 1, 800); }, 0.1, nullptr},
        // Stereo: a frame is four bytes, not two.
        {"stereo", [] { return MakeWav(44100, 2, 22050); }, 0.5, nullptr},
        // Unknown chunks are skipped, including the pad byte after an odd size.
        {"odd chunk", WithOddChunkBeforeData, 0.1, nullptr},
        // Too short to hold the RIFF header at all.
        {"short", [] { return std::string("RIFF"); }, 0, "shorter than the 12-byte RIFF header"},
        // Wrong magic.
        {"rifx",
         [] {
             std::string b = MakeWav(8000, 1, 8);
             b[3] = 'X';
             return b;
         },
         0, "byte 0: expected \"RIFF\""},
        {"not wave",
         [] {
             std::string b = MakeWav(8000, 1, 8);
             b[8] = 'A';
             return b;
         },
         0, "byte 8: expected \"WAVE\""},
        // Zero fields would divide by zero when working out the length.
        {"no channels",
         [] {
             std::string b = MakeWav(8000, 1, 8);
             PutLe(b, tervane::test::WavChannelsAt, 0, 2);
             return b;
         },
         0, "byte 22: channel count is 0"},
        {"no rate",
         [] {
             std::string b = MakeWav(8000, 1, 8);
             PutLe(b, tervane::test::WavSampleRateAt, 0, 4);
             return b;
         },
         0, "sample rate is 0"},
        {"no block align",
         [] {
             std::string b = MakeWav(8000, 1, 8);
             PutLe(b, tervane::test::WavBlockAlignAt, 0, 2);
             return b;
         },
         0, "block align is 0"},
        // A truncated download: the data chunk says more than the file holds.
        {"truncated",
         [] {
             std::string b = MakeWav(8000, 1, 800);
             b.resize(b.size() - 100);
             return b;
         },
         0, "chunk \"data\" at byte 36: claims 1600 bytes but only 1500 remain"},
        {"no data chunk", [] { return MakeWav(8000, 1, 8).substr(0, 36); }, 0, "no data chunk"},
        {"empty data", [] { return MakeWav(8000, 1, 0); }, 0, "holds no sample frames"},
        // Samples before their format cannot be interpreted.
        {"data first",
         [] {
             const std::string b = MakeWav(8000, 1, 4);
             return b.substr(0, 12) + b.substr(36) + b.substr(12, 24);
         },
         0, "comes before any fmt chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::WavInfo info;
        std::string error;
        const bool ok = engine::WavInfo::Parse(c.make(), info, error);
        if (c.errorPart == nullptr) {
            ASSERT_TRUE(ok) << error;
            EXPECT_NEAR(info.GetDurationSeconds(), c.duration, 1e-9);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

}  // namespace
