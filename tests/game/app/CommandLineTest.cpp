/*
 * Checks the game's command-line parser through what a caller can see: the options, the exit code
 * and the text written to the two streams. Each test hands a list of arguments to the local Parse
 * helper, which runs the parser on string streams and returns everything together. Accepted
 * arguments give options; refused ones and a request for help give none, and the exit code tells
 * those two apart.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using tervane::app::ParseCommandLine;

struct Parsed {
    tervane::app::ParseResult result;
    std::string out;
    std::string err;
};

// The arguments start with the first flag; there is no program name in front. The texts are copied
// out because the streams end with this call.
Parsed Parse(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    auto result = ParseCommandLine(args, out, err);
    return {result, out.str(), err.str()};
}

TEST(CommandLine, AcceptsEveryFlag) {
    // Nothing here creates /tmp/d, so the data directory has to be accepted whether or not it
    // exists, unlike the assets folder in the bad cases below.
    auto parsed = Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--lang", "English",
                         "--max-frames", "10", "--log-level", "debug", "--fps", "30"});
    // An assertion rather than an expectation: the next line dereferences the options, so the test
    // has to stop if there are none.
    ASSERT_TRUE(parsed.result.options);
    const auto& options = *parsed.result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.language, "English");
    EXPECT_EQ(options.maxFrames, 10);
    EXPECT_EQ(options.logLevel, "debug");
    EXPECT_DOUBLE_EQ(options.fps, 30.0);
}

TEST(CommandLine, AutoplayLevelsAndReport) {
    auto parsed = Parse({"--headless", "--autoplay", "--levels", "3", "--report", "/tmp/run.json"});
    ASSERT_TRUE(parsed.result.options);
    const auto& options = *parsed.result.options;
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.reportPath, "/tmp/run.json");

    // The same fields without their flags, so that a default which switches autoplay on or sets a
    // limit is noticed.
    auto plain = Parse({"--headless"});
    ASSERT_TRUE(plain.result.options);
    EXPECT_FALSE(plain.result.options->autoplay);
    EXPECT_FALSE(plain.result.options->levels) << "no limit unless asked";
    EXPECT_TRUE(plain.result.options->reportPath.empty());
}

// Each case has one thing wrong, so a failure points at one check. A case needs at least one
// argument, since args[0] labels the failures.
TEST(CommandLine, BadInputExitsWithTwoAndShowsUsage) {
    // args -> what is wrong with them
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-flag"},              // unknown flag
        {"--max-frames", "ten"},         // not a number
        {"--max-frames", "-3"},          // not positive
        {"--seed"},                      // missing value
        {"--log-level", "loud"},         // not a level
        {"--fps", "0"},                  // out of range
        {"--assets", "/no/such/dir/x"},  // not a directory
        {"--levels", "0"},               // a run must win at least one level
        {"--levels", "two"},             // not a number
        {"--levels", "-1"},              // negative
        {"--report"},                    // missing file
        {"--ads", "sometimes"},          // not an ads mode
    };
    for (const auto& args : cases) {
        auto parsed = Parse(args);
        EXPECT_FALSE(parsed.result.options) << args[0];
        EXPECT_EQ(parsed.result.exitCode, 2) << args[0];
        // Usage after a mistake belongs on the error stream, while the help that was asked for
        // goes to the normal output.
        EXPECT_NE(parsed.err.find("Usage"), std::string::npos) << parsed.err;
    }
}

TEST(CommandLine, AdsTakeEachModeAndDefaultToSlow) {
    // An empty command line is valid, so it shows the default.
    EXPECT_EQ(Parse({}).result.options->ads, "slow") << "a player's run: ads ready a few seconds in";
    for (const char* mode : {"ready", "slow", "never", "early-close"}) {
        auto parsed = Parse({"--ads", mode});
        // Stops at the first mode refused, and shows the parser's own message with it.
        ASSERT_TRUE(parsed.result.options) << mode << ": " << parsed.err;
        EXPECT_EQ(parsed.result.options->ads, mode);
    }
}

TEST(CommandLine, HelpExitsWithZero) {
    auto parsed = Parse({"--help"});
    // No options together with exit code 0 means there is nothing to run and nothing went wrong; a
    // caller that looked only at the missing options would take this for an error.
    EXPECT_FALSE(parsed.result.options);
    EXPECT_EQ(parsed.result.exitCode, 0);
    EXPECT_NE(parsed.out.find("--headless"), std::string::npos);
}

}  // namespace
