/*
 * Drives a SoundManager through a loader that the tests answer by hand and an audio device that
 * plays silently. A test asks for sounds with PlaySound, chooses when and how each load is
 * answered, and moves time forward by passing seconds to Update. Results are read from three
 * places: the start and failure infos the handlers collect, the agent found for a serial id, and
 * the gain the device holds for that agent's voice. The fixture wires loader, device and manager
 * together, so most tests begin by adding a sound group, which must exist before a sound can play
 * in it.
 */
#include "engine/audio/SilentAudioDevice.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using framework::PlaySoundErrorCode;
using framework::PlaySoundFailureInfo;
using framework::PlaySoundParams;
using framework::PlaySoundSuccessInfo;
using framework::SoundManager;

// Holds every request until the test answers it, like a resource loader reading in the background.
// Assets listed in `m_Immediate` are answered inside the request instead.
class FakeLoader {
public:
    struct Request {
        std::string AssetName;
        int Priority = 0;
        std::function<void(std::string)> OnLoaded;
        std::function<void(std::string)> OnFailed;
    };

    // The returned function captures this object's address, so the FakeLoader must neither move
    // nor die while a manager can still call it. Immediate answers run before PlaySound returns,
    // while other requests wait in m_Pending.
    framework::SoundAssetLoader Bind() {
        return [this](const std::string& assetName, int priority, std::function<void(std::string)> onLoaded,
                      std::function<void(std::string)> onFailed) {
            // Counted before the branch, so requests answered at once and requests left pending
            // both show up in RequestCount.
            ++m_RequestCount[assetName];
            if (const auto it = m_Immediate.find(assetName); it != m_Immediate.end()) {
                onLoaded(it->second);
                return;
            }
            m_Pending.push_back({assetName, priority, std::move(onLoaded), std::move(onFailed)});
        };
    }
    int RequestCount(const std::string& assetName) const {
        // Looks the name up with find because operator[] would insert an entry and is not
        // available on a const map. An asset nobody asked for counts as 0.
        const auto it = m_RequestCount.find(assetName);
        return it == m_RequestCount.end() ? 0 : it->second;
    }
    // Answers the oldest pending request for the asset with these bytes.
    void Deliver(const std::string& assetName, std::string bytes) {
        // The request leaves m_Pending before its callback runs, so the callback can ask for
        // further assets without disturbing a search in progress.
        TakeRequest(assetName).OnLoaded(std::move(bytes));
    }
    // Fails the oldest pending request for the asset, the counterpart of Deliver.
    void Refuse(const std::string& assetName, std::string error) {
        TakeRequest(assetName).OnFailed(std::move(error));
    }
    // The answer stays for later requests until another call replaces it. Requests already pending
    // are not answered by this and still need Deliver or Refuse.
    void AnswerAtOnce(const std::string& assetName, std::string bytes) {
        m_Immediate[assetName] = std::move(bytes);
    }
    // Hands the pending requests over to the caller and leaves the list empty, so a test can keep
    // the callbacks beyond the manager's life.
    std::vector<Request> TakeAll() { return std::move(m_Pending); }

private:
    // Searches from the front, which makes the oldest request for a name the one that is answered
    // first.
    Request TakeRequest(const std::string& assetName) {
        for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it) {
            if (it->AssetName == assetName) {
                // Moved out before the erase, which destroys the element's place in the vector.
                // The iterator is invalid afterwards, so the function returns at once.
                Request request = std::move(*it);
                m_Pending.erase(it);
                return request;
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on. The request returned below has
        // callbacks that do nothing, because calling an empty std::function would throw.
        ADD_FAILURE() << "no pending request for " << assetName;
        return {assetName, 0, [](std::string) {}, [](std::string) {}};
    }

    // In the order the requests came in, which TakeRequest and TakeAll rely on.
    std::vector<Request> m_Pending;
    std::map<std::string, std::string> m_Immediate;
    std::map<std::string, int> m_RequestCount;
};

// Every clip of these tests lasts one second unless a test makes its own.
const std::string OneSecond = tervane::test::MakeWavSeconds(1.0);

// The loader is declared before the manager and is therefore destroyed after it, which keeps the
// function from Bind valid for the manager's whole life.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        auto device = std::make_unique<engine::SilentAudioDevice>();
        // The pointer has to be taken before the move, which leaves the unique_ptr null.
        m_Device = device.get();
        m_Sound = std::make_unique<SoundManager>(std::move(device), m_Loader.Bind());
        m_Sound->SetPlaySoundSuccessHandler(
            [this](const PlaySoundSuccessInfo& info) { m_Started.push_back(info); });
        m_Sound->SetPlaySoundFailureHandler(
            [this](const PlaySoundFailureInfo& info) { m_Failed.push_back(info); });
    }

    // Plays a clip that is already loaded and checks it started.
    int PlayLoaded(const std::string& group, const PlaySoundParams& params = {},
                   const std::string& asset = "Sounds/hit.wav") {
        // With the answer prepared, the sound starts inside PlaySound and its agent can be checked
        // right after the call. If the clip is already cached, the loader is not asked.
        m_Loader.AnswerAtOnce(asset, OneSecond);
        const int serialId = m_Sound->PlaySound(asset, group, 30, params);
        EXPECT_NE(m_Sound->FindSoundAgent(serialId), nullptr) << "sound " << serialId << " did not start";
        return serialId;
    }
    // What the device was last told for that sound; nullopt when it is not playing.
    std::optional<float> DeviceVolume(int serialId) const {
        const framework::SoundAgent* agent = m_Sound->FindSoundAgent(serialId);
        // The agent is tested first because a sound that was refused, stopped or has ended has
        // none to ask for a voice.
        if (!agent || !m_Device->IsPlaying(agent->GetVoice())) {
            return std::nullopt;
        }
        return m_Device->GetVolume(agent->GetVoice());
    }

    FakeLoader m_Loader;
    // Not owned: the device belongs to the manager, so this pointer is dangling once m_Sound is
    // reset.
    engine::SilentAudioDevice* m_Device = nullptr;
    std::unique_ptr<SoundManager> m_Sound;
    std::vector<PlaySoundSuccessInfo> m_Started;
    std::vector<PlaySoundFailureInfo> m_Failed;
};

TEST_F(SoundManagerTest, GroupMuteAndVolumeReachNewAndPlayingSounds) {
    struct Case {
        const char* what;
        bool groupMuted;
        float groupVolume;
        bool soundMuted;  // the sound's own MuteInSoundGroup
        float volumeInGroup;
        bool whilePlaying;  // group settings changed after the sound started (else before)
        float expected;     // gain on the device
    };
    const Case cases[] = {
        {"volumes multiply, set before", false, 0.5f, false, 0.8f, false, 0.4f},
        {"volumes multiply, set while playing", false, 0.5f, false, 0.8f, true, 0.4f},
        {"muted group silences a new sound", true, 0.5f, false, 0.8f, false, 0.0f},
        {"muted group silences a playing sound", true, 0.5f, false, 0.8f, true, 0.0f},
        {"a muted sound stays silent in a loud group", false, 1.0f, true, 1.0f, false, 0.0f},
        {"group volume 0 is silence", false, 0.0f, false, 1.0f, true, 0.0f},
        {"group volume above 1 is clamped", false, 3.0f, false, 0.8f, true, 0.8f},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a group of its own, since a name can be added only once and the mute and
        // volume of an earlier row would carry over.
        const std::string name = "Group" + std::to_string(index++);
        ASSERT_TRUE(m_Sound->AddSoundGroup(name, 1));
        framework::SoundGroup& group = *m_Sound->GetSoundGroup(name);
        PlaySoundParams params;
        params.MuteInSoundGroup = c.soundMuted;
        params.VolumeInSoundGroup = c.volumeInGroup;
        if (!c.whilePlaying) {
            group.SetMute(c.groupMuted);
            group.SetVolume(c.groupVolume);
        }
        const int serialId = PlayLoaded(name, params);
        // There is no Update between this change and the check, so the group setter itself has to
        // pass the new gain on to the playing sound.
        if (c.whilePlaying) {
            group.SetMute(c.groupMuted);
            group.SetVolume(c.groupVolume);
        }
        // The fallback of -1 is no gain a row expects, so a sound that is not playing cannot pass
        // for a silent one.
        EXPECT_FLOAT_EQ(DeviceVolume(serialId).value_or(-1.0f), c.expected);
    }
}

TEST_F(SoundManagerTest, UnmutingAGroupRestoresSoundsStartedBeforeAndDuringTheMute) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 2));
    framework::SoundGroup& group = *m_Sound->GetSoundGroup("Sound");
    group.SetVolume(0.5f);
    const int before = PlayLoaded("Sound");
    group.SetMute(true);
    const int during = PlayLoaded("Sound");
    // A frame passes while muted to show that the regular update does not bring the gain back.
    m_Sound->Update(0.1f);
    // Compared as an optional: nullopt differs from 0, so the sound must still be playing as well
    // as silent.
    EXPECT_EQ(DeviceVolume(before), 0.0f);
    EXPECT_EQ(DeviceVolume(during), 0.0f);

    // Muting leaves the group volume of 0.5 alone, so both sounds come back at 0.5, including the
    // one that started at 0.
    group.SetMute(false);
    EXPECT_FLOAT_EQ(DeviceVolume(before).value_or(-1.0f), 0.5f);
    EXPECT_FLOAT_EQ(DeviceVolume(during).value_or(-1.0f), 0.5f);
}

// The sound to give way is the one with the lowest priority, and the oldest among equals. With {2,
// 1} playing, a new 3 replaces the second. With {4, 4}, a new 4 replaces the first, or is refused
// if the group avoids replacing equals.
TEST_F(SoundManagerTest, FullGroupGivesWayOnlyToEqualOrHigherPriority) {
    struct Case {
        const char* what;
        int busy[2];      // priorities of the two playing sounds, started in this order
        bool avoidSame;   // the group's avoidBeingReplacedBySamePriority
        int newPriority;  // priority of the sound asked for next
        int replaced;     // index of the busy sound it replaces, or -1 if it is refused
    };
    const Case cases[] = {
        {"takes the lower one", {1, 2}, false, 3, 0},
        {"takes the lowest, not the first", {2, 1}, false, 3, 1},
        {"equal priority takes the oldest", {4, 4}, false, 4, 0},
        {"equal priority refused when avoided", {4, 4}, true, 4, -1},
        {"avoiding equals still beats lower", {1, 5}, true, 2, 0},
        {"everything busy is more important", {3, 4}, false, 2, -1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Group" + std::to_string(index++);
        ASSERT_TRUE(m_Sound->AddSoundGroup(name, 2, c.avoidSame));
        int busy[2];
        for (int i = 0; i < 2; ++i) {
            PlaySoundParams params;
            params.Priority = c.busy[i];
            busy[i] = PlayLoaded(name, params);
        }
        // Drops failures from earlier rows so that the counts below speak for this request alone.
        m_Failed.clear();
        PlaySoundParams params;
        params.Priority = c.newPriority;
        // Answered at once, so the contest for a place is decided before PlaySound returns.
        m_Loader.AnswerAtOnce("Sounds/new.wav", OneSecond);
        const int next = m_Sound->PlaySound("Sounds/new.wav", name, 30, params);

        EXPECT_EQ(m_Sound->FindSoundAgent(next) != nullptr, c.replaced >= 0);
        for (int i = 0; i < 2; ++i) {
            // When the new sound is refused, replaced is -1 and matches no index, so both busy
            // sounds must still be there.
            EXPECT_EQ(m_Sound->FindSoundAgent(busy[i]) != nullptr, i != c.replaced) << "busy sound " << i;
        }
        if (c.replaced < 0) {
            ASSERT_EQ(m_Failed.size(), 1u);
            EXPECT_EQ(m_Failed[0].SerialId, next);
            EXPECT_EQ(m_Failed[0].ErrorCode, PlaySoundErrorCode::IgnoredDueToLowPriority);
        } else {
            EXPECT_TRUE(m_Failed.empty());
        }
    }
    // Every row ends with two voices in its group: a replaced sound gives up its voice and a
    // refused one never gets any. Six rows make 12.
    EXPECT_EQ(m_Device->GetActiveVoiceCount(), 2 * index);
}

TEST_F(SoundManagerTest, SoundStoppedWhileLoadingNeverStarts) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 4));
    const int stopped = m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    // The same asset is asked for twice, so both sounds wait for one load and stopping the first
    // must not cancel it for the second.
    const int kept = m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    EXPECT_TRUE(m_Sound->IsLoadingSound(stopped));
    EXPECT_TRUE(m_Sound->StopSound(stopped));
    EXPECT_FALSE(m_Sound->IsLoadingSound(stopped));

    // A single delivery answers the shared load. Only the sound still waiting may start.
    m_Loader.Deliver("Sounds/a.wav", OneSecond);
    EXPECT_EQ(m_Sound->FindSoundAgent(stopped), nullptr);
    EXPECT_NE(m_Sound->FindSoundAgent(kept), nullptr);
    ASSERT_EQ(m_Started.size(), 1u);
    EXPECT_EQ(m_Started[0].SerialId, kept);
    // A sound stopped by its caller is not reported as a failure.
    EXPECT_TRUE(m_Failed.empty());
    EXPECT_EQ(m_Device->GetActiveVoiceCount(), 1);
    // A second stop of the same id has nothing left to stop.
    EXPECT_FALSE(m_Sound->StopSound(stopped));
}

TEST_F(SoundManagerTest, LoopOutlivesItsClipAndOneShotEndsWithIt) {
    struct Case {
        const char* what;
        bool loop;
        float seconds;  // real time passed in 0.1 s frames
        bool playing;
    };
    // The clip lasts one second.
    const Case cases[] = {
        {"one-shot before its end", false, 0.9f, true},
        {"one-shot after its end", false, 1.2f, false},
        {"loop after three lengths", true, 3.2f, true},
    };
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group has a single agent, so a sound left playing by the previous row would compete
        // with the new one.
        m_Sound->StopAllLoadedSounds();
        PlaySoundParams params;
        params.Loop = c.loop;
        const int serialId = PlayLoaded("Sound", params);
        // The half frame of 0.05 keeps rounding in the summed float from adding or losing a frame:
        // 0.9 gives 9 updates, 1.2 gives 12 and 3.2 gives 32.
        for (float t = 0.0f; t + 0.05f < c.seconds; t += 0.1f) {
            m_Sound->Update(0.1f);
        }
        EXPECT_EQ(m_Sound->FindSoundAgent(serialId) != nullptr, c.playing);
        EXPECT_EQ(m_Sound->GetSoundGroup("Sound")->GetPlayingCount(), c.playing ? 1 : 0);
    }
}

TEST_F(SoundManagerTest, StopAllLoadingLeavesPlayingSoundsThenStopAllLoadedEndsThem) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 4));
    const int playingA = PlayLoaded("Sound", {}, "Sounds/a.wav");
    const int playingB = PlayLoaded("Sound", {}, "Sounds/b.wav");
    // No answer is prepared for these two assets, so their sounds stay in the loading state.
    const int loadingC = m_Sound->PlaySound("Sounds/c.wav", "Sound", 30);
    const int loadingD = m_Sound->PlaySound("Sounds/d.wav", "Sound", 30);
    // The ids come back in the order the sounds were asked for.
    EXPECT_EQ(m_Sound->GetAllLoadingSoundSerialIds(), (std::vector<int>{loadingC, loadingD}));

    m_Sound->StopAllLoadingSounds();
    EXPECT_TRUE(m_Sound->GetAllLoadingSoundSerialIds().empty());
    EXPECT_NE(m_Sound->FindSoundAgent(playingA), nullptr);
    EXPECT_NE(m_Sound->FindSoundAgent(playingB), nullptr);
    // Cancelling a sound does not withdraw its load, so the loader's answer still arrives and has
    // to be accepted.
    m_Loader.Deliver("Sounds/c.wav", OneSecond);
    m_Loader.Deliver("Sounds/d.wav", OneSecond);
    // Still only the two sounds that were playing before; neither delivery started another.
    EXPECT_EQ(m_Started.size(), 2u);
    // Cancelled sounds still leave their clips cached for the next time.
    EXPECT_TRUE(m_Sound->HasCachedClip("Sounds/c.wav"));

    m_Sound->StopAllLoadedSounds();
    EXPECT_EQ(m_Sound->GetSoundGroup("Sound")->GetPlayingCount(), 0);
    EXPECT_EQ(m_Device->GetActiveVoiceCount(), 0);
}

TEST_F(SoundManagerTest, UnknownGroupFailsAtOnceWithoutLoading) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    // The tag is passed as a std::string because any_cast below needs the exact stored type and
    // throws on another, such as a const char*.
    const int first = m_Sound->PlaySound("Sounds/a.wav", "Nope", 30, {}, std::string("tag"));
    // An empty group name is treated as unknown too, not as a default group.
    const int second = m_Sound->PlaySound("Sounds/a.wav", "", 30);
    // Serial ids count up from 1, and a sound that fails still uses one up.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The group is checked before the loader is asked, so a wrong name costs no load.
    EXPECT_EQ(m_Loader.RequestCount("Sounds/a.wav"), 0);
    EXPECT_FALSE(m_Sound->IsLoadingSound(first));
    ASSERT_EQ(m_Failed.size(), 2u);
    EXPECT_EQ(m_Failed[0].SerialId, first);
    EXPECT_EQ(m_Failed[0].ErrorCode, PlaySoundErrorCode::SoundGroupNotExist);
    EXPECT_EQ(std::any_cast<std::string>(m_Failed[0].UserData), "tag");
    EXPECT_NE(m_Failed[0].ErrorMessage.find("'Nope'"), std::string::npos);
}

TEST_F(SoundManagerTest, AddSoundGroupRejectsBadDefinitions) {
    EXPECT_TRUE(m_Sound->AddSoundGroup("Sound", 2));
    EXPECT_FALSE(m_Sound->AddSoundGroup("Sound", 3));  // the name is taken
    EXPECT_FALSE(m_Sound->AddSoundGroup("", 1));
    EXPECT_FALSE(m_Sound->AddSoundGroup("Empty", 0));
    EXPECT_EQ(m_Sound->GetSoundGroupCount(), 1);
    // The rejected second definition asked for 3 agents; the group keeps the 2 it was created
    // with.
    EXPECT_EQ(m_Sound->GetSoundGroup("Sound")->GetAgentCount(), 2);
    EXPECT_EQ(m_Sound->GetSoundGroup("Empty"), nullptr);
}

TEST_F(SoundManagerTest, EachAssetIsLoadedOnceAndThenServedFromTheCache) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 4));
    // Two sounds asked for while the asset is on its way share one load.
    const int first = m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    const int second = m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    EXPECT_EQ(m_Loader.RequestCount("Sounds/a.wav"), 1);
    m_Loader.Deliver("Sounds/a.wav", OneSecond);
    EXPECT_NE(m_Sound->FindSoundAgent(first), nullptr);
    EXPECT_NE(m_Sound->FindSoundAgent(second), nullptr);

    // A cached clip starts inside PlaySound, without asking again.
    const int third = m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    EXPECT_FALSE(m_Sound->IsLoadingSound(third));
    EXPECT_NE(m_Sound->FindSoundAgent(third), nullptr);
    EXPECT_EQ(m_Loader.RequestCount("Sounds/a.wav"), 1);
    // Both waiting sounds and the cached one report a start, the cached one last.
    ASSERT_EQ(m_Started.size(), 3u);
    EXPECT_EQ(m_Started[2].SerialId, third);
}

TEST_F(SoundManagerTest, BadAssetFailsEveryWaitingSoundWithAMessageAndIsNotCached) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // delivered bytes, or nullopt: the loader reports an error
        PlaySoundErrorCode code;
        const char* messagePart;
    };
    std::string zeroChannels = OneSecond;
    // Only the channel count in the header is overwritten with 0; the sample data stays as it was,
    // so the header check alone must reject the clip.
    tervane::test::PutLe(zeroChannels, tervane::test::WavChannelsAt, 0, 2);
    // The header takes 44 of the 1000 bytes kept, which leaves the 956 that the message sets
    // against the 16000 the header claims.
    std::string truncated = OneSecond.substr(0, 1000);
    const Case cases[] = {
        {"zero channels", zeroChannels, PlaySoundErrorCode::DecodeFailure, "channel count is 0"},
        {"truncated", truncated, PlaySoundErrorCode::DecodeFailure, "claims 16000 bytes but only 956 remain"},
        {"not audio", std::string("<html>404</html>"), PlaySoundErrorCode::DecodeFailure, "not a WAV"},
        {"loader error", std::nullopt, PlaySoundErrorCode::LoadAssetFailure, "disk on fire"},
    };
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 2));
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Failed.clear();
        // A new name per row keeps request counts apart and stops one row's unanswered last
        // request from being answered in the next.
        const std::string asset = "Sounds/bad" + std::to_string(index++) + ".wav";
        const int first = m_Sound->PlaySound(asset, "Sound", 30);
        const int second = m_Sound->PlaySound(asset, "Sound", 30);
        if (c.bytes) {
            m_Loader.Deliver(asset, *c.bytes);
        } else {
            m_Loader.Refuse(asset, "disk on fire");
        }
        ASSERT_EQ(m_Failed.size(), 2u);
        EXPECT_EQ(m_Failed[0].SerialId, first);
        // One failed load produces a failure for each waiting sound, in the order they were asked
        // for.
        EXPECT_EQ(m_Failed[1].SerialId, second);
        for (const PlaySoundFailureInfo& failure : m_Failed) {
            EXPECT_EQ(failure.ErrorCode, c.code);
            // The message must name the asset as well as the cause, so a log line is enough to
            // find the bad file.
            EXPECT_NE(failure.ErrorMessage.find(asset), std::string::npos) << failure.ErrorMessage;
            EXPECT_NE(failure.ErrorMessage.find(c.messagePart), std::string::npos) << failure.ErrorMessage;
        }
        EXPECT_FALSE(m_Sound->IsLoadingSound(first));
        EXPECT_FALSE(m_Sound->HasCachedClip(asset));
        // Nothing was cached, so the next sound asks the loader again.
        m_Sound->PlaySound(asset, "Sound", 30);
        // Two requests in all: one shared by the first two sounds and one from the retry.
        EXPECT_EQ(m_Loader.RequestCount(asset), 2);
    }
    EXPECT_TRUE(m_Started.empty());
}

TEST_F(SoundManagerTest, FadesRampTheVolumeAndAFadedStopEndsTheSound) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    PlaySoundParams params;
    // The fades take three seconds together and the clip lasts one, so a one-shot would end by
    // itself before the faded stop could be seen.
    params.Loop = true;
    params.FadeInSeconds = 1.0f;
    const int serialId = PlayLoaded("Sound", params);
    // The fade starts from silence at once, with no first frame at full volume.
    EXPECT_EQ(DeviceVolume(serialId), 0.0f);
    m_Sound->Update(0.5f);
    EXPECT_NEAR(DeviceVolume(serialId).value_or(-1.0f), 0.5f, 1e-5f);
    m_Sound->Update(0.5f);
    EXPECT_NEAR(DeviceVolume(serialId).value_or(-1.0f), 1.0f, 1e-5f);

    // A stop with a fade leaves the sound playing until the ramp ends: after one of the two
    // seconds the gain is 0.5, and after the second one the agent and voice are gone.
    ASSERT_TRUE(m_Sound->StopSound(serialId, 2.0f));
    m_Sound->Update(1.0f);
    EXPECT_NEAR(DeviceVolume(serialId).value_or(-1.0f), 0.5f, 1e-5f);
    m_Sound->Update(1.0f);
    EXPECT_EQ(m_Sound->FindSoundAgent(serialId), nullptr);
    EXPECT_EQ(m_Device->GetActiveVoiceCount(), 0);
}

// Paused time does not count toward the clip. The sound plays 0.5 s, sits through 5 s paused, then
// plays 0.4 s and is still there at 0.9 s. The last 0.2 s takes it past its one second.
TEST_F(SoundManagerTest, PausedSoundOutlastsItsClipAndGoesOnWhenResumed) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    const int serialId = PlayLoaded("Sound");
    m_Sound->Update(0.5f);
    ASSERT_TRUE(m_Sound->PauseSound(serialId));
    // Pausing twice changes nothing and returns false, as does the second resume below.
    EXPECT_FALSE(m_Sound->PauseSound(serialId));
    m_Sound->Update(5.0f);
    // Fatal if it fails, because the next line dereferences the agent.
    ASSERT_NE(m_Sound->FindSoundAgent(serialId), nullptr);
    EXPECT_TRUE(m_Sound->FindSoundAgent(serialId)->IsPaused());

    ASSERT_TRUE(m_Sound->ResumeSound(serialId));
    EXPECT_FALSE(m_Sound->ResumeSound(serialId));
    m_Sound->Update(0.4f);
    EXPECT_NE(m_Sound->FindSoundAgent(serialId), nullptr);
    m_Sound->Update(0.2f);
    EXPECT_EQ(m_Sound->FindSoundAgent(serialId), nullptr);
}

// The gain falls linearly with distance, reaches 0 at the maximum distance and stays there, and
// the blend sets how much of that loss applies. Half blend at full range gives 1 - 0.5 * 1 = 0.5,
// and full blend at 50 of 100 gives 0.5.
TEST_F(SoundManagerTest, SpatialBlendAttenuatesByDistanceToTheListener) {
    struct Case {
        const char* what;
        float blend;
        float distance;
        float maxDistance;
        float expected;  // gain on the device
    };
    const Case cases[] = {
        {"2D sound ignores distance", 0.0f, 50.0f, 100.0f, 1.0f},
        {"fully spatial at half range", 1.0f, 50.0f, 100.0f, 0.5f},
        {"fully spatial beyond range", 1.0f, 150.0f, 100.0f, 0.0f},
        {"half blend at the edge", 0.5f, 100.0f, 100.0f, 0.5f},
    };
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    // Kept away from the origin, so a distance measured from the origin and not from the listener
    // would give a different gain.
    m_Sound->SetListenerPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Sound->StopAllLoadedSounds();
        // The source starts on the listener and moves away; the gain follows on the next update.
        glm::vec3 source{10.0f, 0.0f, 0.0f};
        PlaySoundParams params;
        params.Loop = true;
        params.SpatialBlend = c.blend;
        params.MaxDistance = c.maxDistance;
        m_Loader.AnswerAtOnce("Sounds/hit.wav", OneSecond);
        // The last argument is a function the manager calls for the current position. It refers to
        // the row's local variable, so moving that variable moves the sound, and no update may run
        // once the row is over.
        const int serialId =
            m_Sound->PlaySound("Sounds/hit.wav", "Sound", 30, params, {}, [&source] { return source; });
        EXPECT_FLOAT_EQ(DeviceVolume(serialId).value_or(-1.0f), 1.0f);
        source.z = c.distance;
        m_Sound->Update(0.1f);
        EXPECT_NEAR(DeviceVolume(serialId).value_or(-1.0f), c.expected, 1e-5f);
    }
    // Ends the last row's loop, whose position function refers to a variable that no longer
    // exists.
    m_Sound->StopAllLoadedSounds();
}

TEST_F(SoundManagerTest, DeviceOutOfChannelsFailsTheSoundCleanly) {
    engine::AudioDeviceSettings settings;
    // One channel against two agents in the group: the second sound gets past the group and is
    // turned down by the device.
    settings.ChannelCount = 1;
    SoundManager sound(std::make_unique<engine::SilentAudioDevice>(settings), m_Loader.Bind());
    std::vector<PlaySoundFailureInfo> failed;
    sound.SetPlaySoundFailureHandler([&failed](const PlaySoundFailureInfo& info) { failed.push_back(info); });
    ASSERT_TRUE(sound.AddSoundGroup("Sound", 2));
    m_Loader.AnswerAtOnce("Sounds/a.wav", OneSecond);
    sound.PlaySound("Sounds/a.wav", "Sound", 30);
    const int refused = sound.PlaySound("Sounds/a.wav", "Sound", 30);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].SerialId, refused);
    EXPECT_EQ(failed[0].ErrorCode, PlaySoundErrorCode::DeviceRefused);
    // The refused sound must not go on holding its agent, so the group counts just the one that
    // plays.
    EXPECT_EQ(sound.GetSoundGroup("Sound")->GetPlayingCount(), 1);
}

TEST_F(SoundManagerTest, LoadAnsweredAfterTheManagerIsGoneIsIgnored) {
    ASSERT_TRUE(m_Sound->AddSoundGroup("Sound", 1));
    m_Sound->PlaySound("Sounds/a.wav", "Sound", 30);
    // A different asset, because two sounds on the same one would share a load and leave a single
    // request. The test needs two, one to succeed and one to fail.
    m_Sound->PlaySound("Sounds/b.wav", "Sound", 30);
    // The test now owns the callbacks, like a background load that finishes after shutdown.
    std::vector<FakeLoader::Request> requests = m_Loader.TakeAll();
    ASSERT_EQ(requests.size(), 2u);
    m_Sound.reset();
    // Both callbacks outlive the manager they were made by, so they have to notice that it is gone
    // and return without touching it or its handlers.
    requests[0].OnLoaded(OneSecond);
    requests[1].OnFailed("late");
    EXPECT_TRUE(m_Started.empty());
    EXPECT_TRUE(m_Failed.empty());
}

}  // namespace
