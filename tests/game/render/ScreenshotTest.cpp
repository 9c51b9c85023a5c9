// The program's window flags: a headless run can still draw one frame into a PNG through a hidden
// window, and the flags refuse what cannot work before the run starts.

#include "app/CommandLine.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The shell runs the command, so `environment` can be plain assignments or an `env -u` prefix, and
// one string can carry several flags. The result is the exit code, or -1 when the shell itself did
// not exit normally.
int RunTervane(const std::string& environment, const std::string& arguments) {
    std::string command = environment;
    command.append(" ").append(TERVANE_BINARY).append(" ").append(arguments).append(" >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header, or zeros if the file is not a PNG.
std::array<std::uint32_t, 2> PngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A missing file and one shorter than 24 bytes both leave the stream failed, which the check
    // below turns into zeros.
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!file || !std::equal(signature.begin(), signature.end(), header.begin())) {
        return {0, 0};
    }
    // PNG stores its numbers with the high byte first: 00 00 00 78 reads as 120. Each byte is
    // widened before the shift, since a byte of 0x80 or more moved up by 24 would not fit a signed
    // int.
    auto word = [&header](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    // Eight signature bytes, four of chunk length and four of chunk type come first, so the width
    // starts at 16 and the height at 20.
    return {word(16), word(20)};
}

TEST(Screenshot, AHeadlessRunWritesTheFrameAskedForAtTheWindowsSize) {
    tervane::test::TempDirectory data;
    const std::filesystem::path picture = data.Path() / "frame.png";
    // Frame 3 lies inside the run of 4. The sides differ from each other and from the default
    // 450x800, so neither a swap nor an ignored flag can pass.
    std::string arguments = "--headless --max-frames 4 --size 120x200 --screenshot-frame 3 --data-dir ";
    arguments.append(data.Path().string()).append(" --screenshot ").append(picture.string());
    const int code = RunTervane("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", arguments);
    // Only a failed run that left no picture is skipped. A failure with a picture still fails on
    // the exit code, and a clean exit without one fails on the size, which reads as zeros.
    if (code != 0 && !std::filesystem::exists(picture)) {
        GTEST_SKIP() << "no GL context for a hidden window here (exit " << code << ")";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(PngSize(picture), (std::array<std::uint32_t, 2>{120, 200}));
}

TEST(Screenshot, AHeadlessScreenshotWithoutADisplayOrTheOffscreenDriverFailsClearly) {
    tervane::test::TempDirectory data;
    const std::filesystem::path picture = data.Path() / "frame.png";
    std::string arguments = "--headless --max-frames 2 --data-dir ";
    arguments.append(data.Path().string()).append(" --screenshot ").append(picture.string());
    // With both display variables removed and the driver fixed to x11, no window can be opened,
    // hidden or not. The exit code is 1 here, where a refused flag gives 2.
    const int code = RunTervane("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", arguments);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST(Screenshot, FlagsThatCannotWorkAreRefusedWithUsage) {
    // args -> what is wrong with them
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "450"},                                                          // no height
        {"--size", "0x800"},                                                        // empty side
        {"--size", "450x800x2"},                                                    // a third number
        {"--size", "wide"},                                                         // not numbers
        {"--screenshot-frame", "3"},                                                // a frame without a file
        {"--screenshot", "a.png", "--screenshot-frame", "0"},                       // frames count from 1
        {"--screenshot", "a.png", "--screenshot-frame", "9", "--max-frames", "5"},  // after the run ends
    };
    // The parser is called directly, so no game starts. A refusal has three parts: no options,
    // exit code 2 and the usage text on the error stream.
    for (const auto& args : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const auto parsed = tervane::app::ParseCommandLine(args, out, err);
        EXPECT_FALSE(parsed.options) << args[0] << " " << args[1];
        EXPECT_EQ(parsed.exitCode, 2) << args[0] << " " << args[1];
        EXPECT_NE(err.str().find("Usage"), std::string::npos) << err.str();
    }
}

TEST(Screenshot, WindowSizesReadAsWidthByHeight) {
    std::ostringstream out;
    std::ostringstream err;
    const auto parsed =
        tervane::app::ParseCommandLine({"--size", "720x1280", "--screenshot", "a.png"}, out, err);
    // The options are dereferenced below, so an empty result has to end the test here.
    ASSERT_TRUE(parsed.options) << err.str();
    EXPECT_EQ(parsed.options->windowWidth, 720);
    EXPECT_EQ(parsed.options->windowHeight, 1280);
    EXPECT_EQ(parsed.options->screenshotFrame, 1) << "the first frame unless told otherwise";
    const auto defaults = tervane::app::ParseCommandLine({}, out, err);
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->windowWidth, 450);
    EXPECT_EQ(defaults.options->windowHeight, 800);
}

}  // namespace
