#include "engine/audio/SilentAudioDevice.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/SoundFileFallback.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using framework::SoundFileFallback;

SoundFileFallback::ExistsFunction ExistingFiles(std::set<std::string> files) {
    return [files = std::move(files)](std::string_view name) { return files.count(std::string(name)) != 0; };
}

TEST(SoundFileFallback, ReadsTheNamedFileOrTheFirstStandInThatExists) {
    struct Case {
        const char* what;
        const char* asked;
        std::set<std::string> existing;
        const char* expected;
    };
    // Columns: what the row shows, the asked name, the files there are, the name read.
    const Case cases[] = {
        // An existing file wins over its stand-ins: an MP3 dropped in later is played as it is.
        {"named file exists", "Music/Loop.mp3", {"Music/Loop.mp3", "Music/Loop.wav"}, "Music/Loop.mp3"},
        // The game's music names end in .mp3 and the committed loops are WAV.
        {"only the wav", "Music/Loop.mp3", {"Music/Loop.wav"}, "Music/Loop.wav"},
        {"ogg before wav", "Music/Loop.mp3", {"Music/Loop.wav", "Music/Loop.ogg"}, "Music/Loop.ogg"},
        // Nothing stands in: the asked name is read, so the failure names it.
        {"nothing there", "Music/Loop.mp3", {"Music/Other.wav"}, "Music/Loop.mp3"},
        // A stand-in keeps the folder: a same-named file elsewhere is not taken.
        {"other folder", "Music/Loop.mp3", {"Sounds/Loop.wav"}, "Music/Loop.mp3"},
        {"missing wav, ogg there", "Sounds/Hit.wav", {"Sounds/Hit.ogg"}, "Sounds/Hit.ogg"},
        {"no extension", "Music/Loop", {"Music/Loop.wav"}, "Music/Loop.wav"},
        // Only the file name's last dot starts the extension.
        {"dotted folder", "Music.v2/Loop", {"Music.v2/Loop.wav"}, "Music.v2/Loop.wav"},
        {"two dots", "Music/Loop.final.mp3", {"Music/Loop.final.ogg"}, "Music/Loop.final.ogg"},
        // A file name starting with a dot has no extension to replace.
        {"dot file", "Music/.mp3", {"Music/.mp3.wav"}, "Music/.mp3.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundFileFallback fallback(ExistingFiles(c.existing));
        EXPECT_EQ(fallback.Resolve(c.asked), c.expected);
    }
}

TEST(SoundFileFallback, EachSubstitutionIsLoggedOnceAtDebugLevel) {
    tervane::test::LogCapture log;
    spdlog::default_logger()->set_level(spdlog::level::debug);
    SoundFileFallback fallback(ExistingFiles({"Music/A.wav", "Music/B.ogg", "Music/C.mp3"}));
    for (int round = 0; round < 3; ++round) {
        fallback.Resolve("Music/A.mp3");
        fallback.Resolve("Music/B.mp3");
        fallback.Resolve("Music/C.mp3");
    }
    EXPECT_EQ(log.Count(), 2u) << "one line per substituted name, none for a file that is there";
    EXPECT_TRUE(log.Contains("debug: Sound: 'Music/A.mp3' does not exist; reading 'Music/A.wav' instead"));
    EXPECT_TRUE(log.Contains("debug: Sound: 'Music/B.mp3' does not exist; reading 'Music/B.ogg' instead"));
}

// The whole path as the game wires it: a sound asked for under its ".mp3" name plays from the WAV
// file under the asset root, and a name with no file at all fails with a message saying so.
TEST(SoundFileFallback, AWrappedLoaderPlaysTheWavStandInOfAnMp3Name) {
    tervane::test::TempDirectory root;
    std::filesystem::create_directories(root.Path() / "GameMain/Music");
    tervane::test::WriteText(root.Path() / "GameMain/Music/Loop.wav", tervane::test::MakeWavSeconds(0.5));

    framework::ResourceManager resources(framework::ResourceManagerSettings{false});
    resources.AddAssetRoot(root.Path());
    framework::SoundAssetLoader loader = [&resources](const std::string& assetName, int priority,
                                                      std::function<void(std::string)> onLoaded,
                                                      std::function<void(std::string)> onFailed) {
        framework::LoadAssetCallbacks callbacks;
        callbacks.success = [onLoaded](const std::string&, std::string bytes, float, const std::any&) {
            onLoaded(std::move(bytes));
        };
        callbacks.failure = [onFailed](const std::string&, framework::LoadStatus, const std::string& message,
                                       const std::any&) { onFailed(message); };
        resources.LoadAsset(assetName, priority, std::move(callbacks));
    };
    framework::SoundManager sound(std::make_unique<engine::SilentAudioDevice>(),
                                  SoundFileFallback::Wrap(loader, [&resources](std::string_view name) {
                                      return resources.HasAsset(name);
                                  }));
    ASSERT_TRUE(sound.AddSoundGroup("Music", 1));
    std::vector<int> started;
    std::vector<std::string> failures;
    sound.SetPlaySoundSuccessHandler(
        [&](const framework::PlaySoundSuccessInfo& info) { started.push_back(info.SerialId); });
    sound.SetPlaySoundFailureHandler(
        [&](const framework::PlaySoundFailureInfo& info) { failures.push_back(info.ErrorMessage); });

    tervane::test::LogCapture log;
    const int loop = sound.PlaySound("Assets/GameMain/Music/Loop.mp3", "Music", 20);
    const int missing = sound.PlaySound("Assets/GameMain/Music/Missing.mp3", "Music", 20);
    resources.Update();

    EXPECT_EQ(started, std::vector<int>{loop});
    EXPECT_TRUE(sound.HasCachedClip("Assets/GameMain/Music/Loop.mp3")) << "cached under the name asked for";
    ASSERT_EQ(failures.size(), 1u) << "sound " << missing << " has no file";
    EXPECT_NE(failures[0].find("Missing.mp3"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(".ogg or .wav"), std::string::npos) << failures[0];
}

}  // namespace
