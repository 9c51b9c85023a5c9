/*
 * Starts the game as a child process and turns its output into lines. Both output streams share
 * one pipe: Fill moves its bytes into m_Pending, TakeLine cuts lines from there and keeps a copy
 * for Tail, and the public readers combine the two. The read end never blocks, so waiting is done
 * with poll. m_Output turns -1 when the output ends, and m_ExitCode is set once the child has been
 * reaped; the other methods go by these two.
 */
#include "tests/game/support/GameProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tervane::test {
namespace {
// The test's environment with `extra` entries added, each replacing one of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& added : extra) {
            // Names are compared up to the equals sign, so an added "A=2" drops an inherited "A=1"
            // but leaves "AB=1" alone.
            replaced = replaced || added.substr(0, added.find('=')) == name;
        }
        if (!replaced) {
            merged.push_back(text);
        }
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into the strings of `texts`, which must stay unchanged while they are in use.
// The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    int pipeFds[2];
    // Close-on-exec keeps both ends out of other programs the test starts. The copies made by dup2
    // below do not carry the flag, so the game keeps its two.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make a pipe for the game: " << std::strerror(errno);
        return;
    }
    std::vector<std::string> argv{TERVANE_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    const int error =
        ::posix_spawn(&m_Pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
    // The parent's write end is closed next, whether or not the start succeeded: while it stayed
    // open, reading would never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        // posix_spawn returns its error instead of setting errno, and the id may hold anything
        // after a failure.
        m_Pid = -1;
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(error);
        return;
    }
    m_Output = pipeFds[0];
    ::fcntl(m_Output, F_SETFL, ::fcntl(m_Output, F_GETFL) | O_NONBLOCK);
}

GameProcess::~GameProcess() {
    if (m_Pid > 0 && !m_ExitCode) {
        Kill();
        Wait();
    }
    if (m_Output >= 0) {
        ::close(m_Output);
    }
}

// Reads until the pipe is empty. True means it is drained but still open, false that the output
// has ended and the descriptor is closed.
bool GameProcess::Fill() {
    if (m_Output < 0) {
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(m_Output, buffer, sizeof(buffer));
        if (count > 0) {
            m_Pending.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        // The end of the output (or a read that cannot go on).
        ::close(m_Output);
        m_Output = -1;
        return false;
    }
}

std::optional<std::string> GameProcess::TakeLine() {
    const std::size_t end = m_Pending.find('\n');
    if (end == std::string::npos) {
        // An unfinished line is held back while more may come: from "a\nb" the caller gets "a",
        // and "b" only once the output has ended.
        if (m_Output >= 0 || m_Pending.empty()) {
            return std::nullopt;
        }
        // The output has ended on a line without its newline.
        m_Lines.push_back(std::move(m_Pending));
        // A moved-from string has no specified content, and a leftover would be handed out as
        // another line.
        m_Pending.clear();
        return m_Lines.back();
    }
    m_Lines.push_back(m_Pending.substr(0, end));
    m_Pending.erase(0, end + 1);
    return m_Lines.back();
}

std::optional<std::string> GameProcess::ReadLine(Clock::time_point deadline) {
    for (;;) {
        // Lines already buffered come first, even past the deadline or after the end of the
        // output.
        if (auto line = TakeLine()) {
            return line;
        }
        if (m_Output < 0) {
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd wait{m_Output, POLLIN, 0};
        // A closed pipe also wakes poll, and Fill then records the end, so the next round returns.
        if (::poll(&wait, 1, static_cast<int>(left.count())) > 0) {
            Fill();
        }
    }
}

std::vector<std::string> GameProcess::ReadAvailableLines() {
    Fill();
    std::vector<std::string> lines;
    while (auto line = TakeLine()) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

std::size_t GameProcess::ResidentBytes() const {
    if (m_Pid <= 0 || m_ExitCode) {
        return 0;
    }
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // The number follows the six characters of the label; stoull skips the blanks before
            // it and stops at the unit.
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;  // given in kB
        }
    }
    return 0;
}

void GameProcess::Kill() {
    // After Wait has reaped the child, the system may give its id to another process, so no signal
    // is sent then.
    if (m_Pid > 0 && !m_ExitCode) {
        ::kill(m_Pid, SIGKILL);
    }
}

int GameProcess::Wait() {
    if (m_ExitCode) {
        return *m_ExitCode;
    }
    if (m_Pid <= 0) {
        return -1;
    }
    int status = 0;
    // The pipe is read meanwhile, so that a game with much left to say is not stuck writing it.
    for (;;) {
        // Does not block, so the loop can alternate between checking the child and draining its
        // pipe for up to 100 milliseconds. Once the output has closed there is nothing left to
        // drain, and the wait below blocks.
        const pid_t ended = ::waitpid(m_Pid, &status, WNOHANG);
        if (ended == m_Pid) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            return -1;
        }
        if (m_Output >= 0) {
            pollfd wait{m_Output, POLLIN, 0};
            if (::poll(&wait, 1, 100) > 0) {
                Fill();
            }
        } else if (::waitpid(m_Pid, &status, 0) == m_Pid) {
            break;
        }
    }
    while (Fill()) {
        // Whatever the game wrote just before its end.
        pollfd wait{m_Output, POLLIN, 0};
        // A process started by the game may still hold the pipe open, so only what is there
        // already is taken.
        if (::poll(&wait, 1, 0) <= 0) {
            break;
        }
    }
    // An exit with 3 gives 3, and an end by SIGKILL gives 128 + 9 = 137.
    m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *m_ExitCode;
}

std::string GameProcess::Tail(std::size_t count) const {
    std::string tail;
    // With 50 lines and a count of 40 this starts at 10. The comparison comes first because the
    // unsigned subtraction would wrap around with fewer lines than asked for.
    const std::size_t first = m_Lines.size() > count ? m_Lines.size() - count : 0;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        tail.append(m_Lines[i]).append("\n");
    }
    // Text read but not yet taken as lines is added whole, so after a Wait the result can be
    // longer than `count` lines.
    return tail.append(m_Pending);
}

}  // namespace tervane::test
