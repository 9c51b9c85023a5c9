/*
 * Drives a ResourceManager against small real files in a temporary folder and checks what its load
 * callbacks receive, in which order and in which frame. Requests enter through LoadAsset, a
 * Recorder turns both callbacks into rows of one list, and Frame() waits for the reads and then
 * runs the Update that delivers them. The suite runs once per read mode, so no expectation may
 * depend on the thread that reads a file. ReadAssetNow and HasAsset answer at once, without an
 * Update, and are held to the same name and root rules.
 */
#include "framework/resource/ResourceManager.h"
#include "tests/framework/resource/TempAssetRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

using tervane::test::TempAssetRoot;

// What the callbacks saw, in delivery order.
struct Outcome {
    std::string assetName;
    // Tells which of the two callbacks fired: bytes is filled only on success, status and error
    // only on failure.
    bool ok = false;
    std::string bytes;
    LoadStatus status = LoadStatus::Success;
    std::string error;
    std::any userData;
};

class Recorder {
public:
    // Both lambdas capture this, so the Recorder has to stay alive until the last load holding
    // them is delivered or dropped. The load time passed to the success callback is not kept.
    LoadAssetCallbacks Callbacks() {
        return {[this](const std::string& name, std::string bytes, float, const std::any& data) {
                    m_Outcomes.push_back({name, true, std::move(bytes), LoadStatus::Success, {}, data});
                },
                [this](const std::string& name, LoadStatus status, const std::string& error,
                       const std::any& data) {
                    m_Outcomes.push_back({name, false, {}, status, error, data});
                }};
    }
    std::vector<Outcome>& Outcomes() { return m_Outcomes; }
    // Failed loads are listed too, so one comparison checks order, count and the absence of extra
    // deliveries.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& outcome : m_Outcomes) {
            names.push_back(outcome.assetName);
        }
        return names;
    }

private:
    std::vector<Outcome> m_Outcomes;
};

// Every behaviour must hold whether the files are read on the worker or on the main thread.
class ResourceManagerTest : public ::testing::TestWithParam<bool> {
protected:
    // The four files have different contents, so the bytes of an outcome show which file was read.
    ResourceManagerTest() : m_Resources(ResourceManagerSettings{GetParam()}) {
        m_Root.Write("GameMain/a.txt", "alpha");
        m_Root.Write("GameMain/b.txt", "beta");
        m_Root.Write("GameMain/c.txt", "gamma");
        m_Root.Write("GameMain/d.txt", "delta");
        m_Resources.AddAssetRoot(m_Root.Path());
    }

    // Lets every read requested so far finish, then runs one frame.
    void Frame() {
        // Without this wait the worker mode could run Update before a read has finished, and the
        // outcome would slip into a later frame. The wait itself delivers nothing.
        m_Resources.WaitForPendingReads();
        m_Resources.Update();
    }

    // Declared before the manager, so the folder is created first and removed only after the
    // manager has been destroyed.
    TempAssetRoot m_Root;
    ResourceManager m_Resources;
    Recorder m_Recorder;
};

// The generated names contain slashes, as in ReadModes/ResourceManagerTest, which is why
// TempAssetRoot replaces them before using the test name as a folder.
INSTANTIATE_TEST_SUITE_P(ReadModes, ResourceManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WorkerThread" : "MainThread"; });

TEST_P(ResourceManagerTest, LoadsFinishInALaterUpdateNeverInsideTheRequest) {
    m_Resources.LoadAsset("Assets/GameMain/a.txt", 0, m_Recorder.Callbacks(), std::any(7));
    m_Resources.LoadAsset("Assets/GameMain/../a.txt", 0,
                          m_Recorder.Callbacks());  // fails, but not now either
    EXPECT_TRUE(m_Recorder.Outcomes().empty());
    // The rejected name counts as loading as well, until its failure has been delivered.
    EXPECT_EQ(m_Resources.LoadingCount(), 2);

    Frame();
    ASSERT_EQ(m_Recorder.Outcomes().size(), 2u);
    EXPECT_TRUE(m_Recorder.Outcomes()[0].ok);
    EXPECT_EQ(m_Recorder.Outcomes()[0].bytes, "alpha");
    EXPECT_EQ(std::any_cast<int>(m_Recorder.Outcomes()[0].userData), 7);
    // Equal priorities keep request order, so the rejected name is the second outcome.
    EXPECT_EQ(m_Recorder.Outcomes()[1].status, LoadStatus::InvalidName);
    EXPECT_EQ(m_Resources.LoadingCount(), 0);
}

TEST_P(ResourceManagerTest, ALoadRequestedDuringUpdateWaitsForTheNextUpdate) {
    LoadAssetCallbacks chain = m_Recorder.Callbacks();
    // Copied before chain.success is replaced; forwarding through chain.success itself would make
    // the new lambda call itself.
    auto record = chain.success;
    chain.success = [&, record](const std::string& name, std::string bytes, float seconds,
                                const std::any& data) {
        record(name, std::move(bytes), seconds, data);
        // Uses fresh callbacks instead of chain, otherwise each delivery of b.txt would request
        // b.txt again.
        m_Resources.LoadAsset("Assets/GameMain/b.txt", 0, m_Recorder.Callbacks());
    };
    m_Resources.LoadAsset("Assets/GameMain/a.txt", 0, chain);

    Frame();
    EXPECT_EQ(m_Recorder.Names(), std::vector<std::string>{"Assets/GameMain/a.txt"});
    // Even with the second file already read, the frame it was requested in cannot deliver it.
    m_Resources.WaitForPendingReads();
    EXPECT_EQ(m_Recorder.Names().size(), 1u);
    Frame();
    EXPECT_EQ(m_Recorder.Names(),
              (std::vector<std::string>{"Assets/GameMain/a.txt", "Assets/GameMain/b.txt"}));
}

TEST_P(ResourceManagerTest, HigherPriorityIsDeliveredFirstThenRequestOrder) {
    m_Resources.LoadAsset("Assets/GameMain/a.txt", 10, m_Recorder.Callbacks());
    m_Resources.LoadAsset("Assets/GameMain/b.txt", 100, m_Recorder.Callbacks());
    m_Resources.LoadAsset("Assets/GameMain/missing.txt", 30,
                          m_Recorder.Callbacks());  // failures take their turn
    m_Resources.LoadAsset("Assets/GameMain/d.txt", 100, m_Recorder.Callbacks());
    m_Resources.LoadAsset("Assets/GameMain/c.txt", -5, m_Recorder.Callbacks());
    Frame();
    // Priorities 100, 100, 30, 10 and -5: b.txt precedes d.txt only because it was requested
    // earlier, and the negative priority comes last.
    EXPECT_EQ(m_Recorder.Names(),
              (std::vector<std::string>{"Assets/GameMain/b.txt", "Assets/GameMain/d.txt",
                                        "Assets/GameMain/missing.txt", "Assets/GameMain/a.txt",
                                        "Assets/GameMain/c.txt"}));
}

TEST_P(ResourceManagerTest, MissingAssetNamesTheAssetAndEveryPathTried) {
    // The suffix must differ from the fixture's default "root": both folders are named after the
    // same test, and the constructor empties a folder that already exists.
    TempAssetRoot second("second");
    m_Resources.AddAssetRoot(second.Path());
    m_Resources.LoadAsset("Assets/GameMain/DataTables/Nope.txt", 0, m_Recorder.Callbacks());
    Frame();
    ASSERT_EQ(m_Recorder.Outcomes().size(), 1u);
    const Outcome& outcome = m_Recorder.Outcomes()[0];
    EXPECT_EQ(outcome.status, LoadStatus::NotExist);
    EXPECT_NE(outcome.error.find("Assets/GameMain/DataTables/Nope.txt"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find((m_Root.Path() / "GameMain/DataTables/Nope.txt").string()),
              std::string::npos)
        << outcome.error;
    EXPECT_NE(outcome.error.find((second.Path() / "GameMain/DataTables/Nope.txt").string()),
              std::string::npos)
        << outcome.error;
}

TEST_P(ResourceManagerTest, EarlierRootsWinAndLaterRootsFillIn) {
    TempAssetRoot generated("generated");
    // The same name with other bytes in the later root, so the result reveals which root answered.
    generated.Write("GameMain/a.txt", "generated alpha");
    generated.Write("GameMain/Fonts/only-generated.ttf", "font");
    m_Resources.AddAssetRoot(generated.Path());

    EXPECT_EQ(m_Resources.ReadAssetNow("Assets/GameMain/a.txt").bytes, "alpha");
    EXPECT_EQ(m_Resources.ReadAssetNow("Assets/GameMain/Fonts/only-generated.ttf").bytes, "font");
    EXPECT_TRUE(m_Resources.HasAsset("Assets/GameMain/Fonts/only-generated.ttf"));
}

TEST_P(ResourceManagerTest, AFolderWhereAFileIsExpectedIsAReadErrorNotAFallThrough) {
    TempAssetRoot generated("generated");
    generated.Write("GameMain/Scenes/Menu.scene", "later copy");
    // A folder takes the file's name in the first root while the second root holds a readable
    // copy. The search must stop at the first root, so the later copy may not hide the problem.
    std::filesystem::create_directories(m_Root.Path() / "GameMain/Scenes/Menu.scene");
    m_Resources.AddAssetRoot(generated.Path());

    const ReadAssetResult now = m_Resources.ReadAssetNow("Assets/GameMain/Scenes/Menu.scene");
    EXPECT_EQ(now.status, LoadStatus::ReadError);
    EXPECT_NE(now.error.find("not a regular file"), std::string::npos) << now.error;
    // HasAsset has to agree with ReadAssetNow: a name that cannot be read is not reported as
    // present.
    EXPECT_FALSE(m_Resources.HasAsset("Assets/GameMain/Scenes/Menu.scene"));
}

TEST_P(ResourceManagerTest, RejectedNamesNeverReachFilesOutsideTheRoots) {
    // Files that the rejected names would reach if they were joined to the root unchecked.
    TempAssetRoot outside("outside");
    outside.Write("secret.txt", "secret");
    // Both temporary folders share one parent, so going up one level from the root and down into
    // the other folder reaches the secret file.
    const std::string escape = "../" + outside.Path().filename().string() + "/secret.txt";
    // Proves that the path really leads to the file; otherwise the checks below could pass merely
    // because nothing is there.
    ASSERT_TRUE(std::filesystem::exists(m_Root.Path() / escape));

    const std::string names[] = {
        escape,
        "Assets/" + escape,
        (outside.Path() / "secret.txt").string(),
        "Assets/GameMain/./a.txt",
        "Assets\\GameMain\\a.txt",
        "",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_Resources.HasAsset(name));
        const ReadAssetResult now = m_Resources.ReadAssetNow(name);
        // InvalidName rather than NotExist: the name is refused for its form, not because the
        // lookup found nothing.
        EXPECT_EQ(now.status, LoadStatus::InvalidName);
        EXPECT_TRUE(now.bytes.empty());
        m_Resources.LoadAsset(name, 0, m_Recorder.Callbacks());
    }
    Frame();
    // One outcome per name, so a rejected request is neither dropped nor reported twice.
    ASSERT_EQ(m_Recorder.Outcomes().size(), std::size(names));
    for (const auto& outcome : m_Recorder.Outcomes()) {
        EXPECT_EQ(outcome.status, LoadStatus::InvalidName) << outcome.assetName;
        EXPECT_NE(outcome.error.find("rejected"), std::string::npos) << outcome.error;
    }
}

TEST_P(ResourceManagerTest, PackageInitCompletesOnALaterUpdateAndUnspecifiedNever) {
    int packageDone = 0;
    m_Resources.InitResources([&] { ++packageDone; });
    EXPECT_EQ(packageDone, 0);
    m_Resources.Update();
    EXPECT_EQ(packageDone, 1);
    m_Resources.Update();
    // A second Update must not repeat the callback.
    EXPECT_EQ(packageDone, 1);

    int unspecifiedDone = 0;
    m_Resources.SetResourceMode(ResourceMode::Unspecified);
    m_Resources.InitResources([&] { ++unspecifiedDone; });
    m_Resources.Update();
    EXPECT_EQ(unspecifiedDone, 0);
}

TEST_P(ResourceManagerTest, DestroyingWithLoadsInFlightCallsNothing) {
    bool called = false;
    {
        ResourceManager resources(ResourceManagerSettings{GetParam()});
        resources.AddAssetRoot(m_Root.Path());
        // Many requests make it likely that, with the worker, some reads are done and others still
        // waiting when the scope ends. No Update runs, so nothing may be delivered.
        for (int i = 0; i < 50; ++i) {
            resources.LoadAsset("Assets/GameMain/a.txt", 0, {[&](auto&&...) { called = true; }, {}});
        }
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace framework
