#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tervane::test {

/// True when the tests (and so the game beside them) are built with AddressSanitizer, whose leak
/// check runs at the exit of every process and whose memory use says nothing of the game's own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

/// The built game (TERVANE_BINARY) running as a child process, its standard output and error read
/// line by line through one pipe. The destructor kills and reaps a child still running.
class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts the game with `arguments`; `environment` entries ("NAME=value") are added to the
    /// test's own environment. A failed start is a test failure, and the process then reads as ended.
    explicit GameProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The process id (-1 if it did not start).
    pid_t Pid() const { return m_Pid; }
    /// The read end of the output pipe, for a caller that waits on it beside other descriptors.
    int OutputFd() const { return m_Output; }

    /// The next whole line of output, waiting for it until `deadline`; nullopt at the deadline or at
    /// the end of the output.
    std::optional<std::string> ReadLine(Clock::time_point deadline);
    /// The whole lines that have arrived so far, without waiting.
    std::vector<std::string> ReadAvailableLines();
    /// True once the output has closed (the game has ended or closed it).
    bool OutputEnded() const { return m_Output < 0; }

    /// Resident memory of the running game (VmRSS of /proc/<pid>/status) in bytes; 0 when unknown.
    std::size_t ResidentBytes() const;

    /// Sends SIGKILL.
    void Kill();
    /// Waits for the end of the process: its exit code, or 128 + the signal that ended it.
    int Wait();

    /// The last `count` lines of output read so far, for failure messages.
    std::string Tail(std::size_t count = 40) const;

private:
    // Reads what the pipe holds into m_Pending; false once the pipe has closed.
    bool Fill();
    std::optional<std::string> TakeLine();

    pid_t m_Pid = -1;
    int m_Output = -1;
    std::optional<int> m_ExitCode;
    std::string m_Pending;
    std::vector<std::string> m_Lines;
};

}  // namespace tervane::test
