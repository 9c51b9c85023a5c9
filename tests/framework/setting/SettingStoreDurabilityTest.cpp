// Settings survive what a phone does to a game: being killed in the middle of a save, and a data
// directory that refuses writes. Both need a second process, so the test program runs itself as a
// child.

#include "framework/setting/SettingStore.h"
#include "tests/framework/setting/CapturedLog.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using framework::SettingLoadStatus;
using framework::SettingStore;
using tervane::test::ReadText;
using tervane::test::TempDirectory;
using tervane::test::WriteText;

constexpr int SkipExitCode = 77;

// The content a save loop writes for a counter value: every key derives from the counter, so a file
// mixing two saves is detectable.
std::string PayloadFor(int counter) {
    return std::string(20000 + static_cast<std::size_t>(counter % 997),
                       static_cast<char>('a' + counter % 26));
}

// Saves for ever with a changing counter; writes one byte to stdout after the first complete save.
const bool SaveLoopRegistered = tervane::test::RegisterChild("setting-save-loop", [](const auto& args) {
    if (args.empty()) {
        return 2;
    }
    // The log would otherwise go to stdout, which the parent reads as the signal of the first save.
    tervane::test::CapturedLog quiet;
    SettingStore store(args[0]);
    store.Load();
    int counter = store.GetInt("Counter.A", 0);
    bool announced = false;
    for (;;) {
        ++counter;
        store.SetInt("Counter.A", counter);
        store.SetString("Payload", PayloadFor(counter));
        store.SetFloat("Counter.Half", static_cast<float>(counter) * 0.5f);
        store.SetInt("Counter.B", counter);
        if (!store.Save().Ok) {
            return 3;
        }
        if (!announced) {
            announced = ::write(STDOUT_FILENO, "s", 1) == 1;
        }
    }
});

// Loads the store, changes a value and saves into a directory it may not write; prints the save's
// message. Root ignores permissions, so a root child first becomes "nobody".
const bool ReadOnlySaveRegistered =
    tervane::test::RegisterChild("setting-save-read-only", [](const auto& args) {
        if (args.empty()) {
            return 2;
        }
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return SkipExitCode;
        }
        tervane::test::CapturedLog quiet;
        SettingStore store(args[0]);
        if (store.Load().Status != SettingLoadStatus::Loaded) {
            return 4;
        }
        store.SetInt("Setting.GameCoin", 99);
        auto saved = store.Save();
        std::fputs(saved.Message.c_str(), stdout);
        if (saved.Ok) {
            return 5;
        }
        return store.GetInt("Setting.GameCoin") == 99 ? 0 : 6;
    });

struct Child {
    pid_t m_Pid = -1;
    int m_Output = -1;  // read end of the child's stdout
};

Child Spawn(const std::string& body, const std::string& argument) {
    Child child;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const std::string self = tervane::test::SelfExecutable();
    std::vector<std::string> words = {self, "--child", body, argument};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&child.m_Pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.m_Pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    child.m_Output = pipeEnds[0];
    return child;
}

// Waits for the child and returns its exit code, or -signal if a signal ended it.
int Reap(Child& child) {
    int status = 0;
    ::waitpid(child.m_Pid, &status, 0);
    ::close(child.m_Output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof(buffer))) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

TEST(SettingStoreDurability, KillDuringSaveLeavesAWholeOldOrNewFile) {
    constexpr int Kills = 100;
    TempDirectory temp;
    std::mt19937 random(12345);
    // The kill lands anywhere in the loop: one save of ~20 kB takes from tens of microseconds to a few
    // milliseconds depending on the disk, so the spread covers every step of several saves.
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastCounter = 0;
    int killsThatLeftATemporaryFile = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Child child = Spawn("setting-save-loop", temp.Path().string());
        ASSERT_GT(child.m_Pid, 0);
        char started = 0;
        const bool savedOnce = ::read(child.m_Output, &started, 1) == 1;
        // Not synchronisation (the pipe did that): a random moment to strike.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child.m_Pid, SIGKILL);
        const int exit = Reap(child);
        ASSERT_TRUE(savedOnce) << "the save loop ended with " << exit << " before its first save";
        ASSERT_EQ(exit, -SIGKILL);

        killsThatLeftATemporaryFile += std::filesystem::exists(temp.Path() / "settings.json.tmp") ? 1 : 0;
        auto raw = ReadText(temp.Path() / "settings.json");
        ASSERT_TRUE(raw.has_value());
        ASSERT_TRUE(nlohmann::json::accept(*raw)) << "torn file of " << raw->size() << " bytes";

        SettingStore store(temp.Path());
        ASSERT_EQ(store.Load().Status, SettingLoadStatus::Loaded);
        const int counter = store.GetInt("Counter.A", -1);
        EXPECT_EQ(store.GetInt("Counter.B", -2), counter);
        EXPECT_EQ(store.GetFloat("Counter.Half"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(store.GetString("Payload"), PayloadFor(counter));
        EXPECT_GT(counter, lastCounter) << "a save went backwards";
        lastCounter = counter;
    }
    RecordProperty("KillsThatLeftATemporaryFile", killsThatLeftATemporaryFile);
}

TEST(SettingStoreDurability, SaveIntoAReadOnlyDirectoryFailsAndKeepsOldFileAndValues) {
    TempDirectory temp;
    const std::filesystem::path file = temp.Path() / "settings.json";
    WriteText(file, "{\"Setting.GameCoin\": 5}\n");
    ::chmod(file.c_str(), 0644);
    ASSERT_EQ(::chmod(temp.Path().c_str(), 0555), 0);

    Child child = Spawn("setting-save-read-only", temp.Path().string());
    ASSERT_GT(child.m_Pid, 0);
    const std::string message = ReadAll(child.m_Output);
    const int exit = Reap(child);
    ::chmod(temp.Path().c_str(), 0755);
    if (exit == SkipExitCode) {
        GTEST_SKIP() << "running as root and cannot drop to an unprivileged user";
    }

    EXPECT_EQ(exit, 0) << "child reported: " << message;
    EXPECT_NE(message.find((temp.Path() / "settings.json.tmp").string()), std::string::npos) << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    EXPECT_EQ(ReadText(file), "{\"Setting.GameCoin\": 5}\n");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "settings.json.tmp"));
}

}  // namespace
