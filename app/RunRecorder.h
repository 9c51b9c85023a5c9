#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tervane::app {

/// Watches a run from frame to frame and keeps what a summary of it needs: every level started, how
/// long it took from the start button to the win, its enemies, the reward its settlement paid and the
/// time ads took there, and the coins and shown level at the end. It only reads the game, so it serves a
/// person's run as well as an autoplayed one.
class RunRecorder {
public:
    /// One level from its start button on.
    struct Level {
        int shownLevel = 0;        ///< the level number the player saw
        bool won = false;          ///< every enemy was thrown off
        std::int64_t frames = 0;   ///< frames from the start to the win (or to the end of the run)
        double gameSeconds = 0.0;  ///< game time over those frames
        int enemies = 0;           ///< enemies shown in the level
        int enemiesDead = 0;       ///< of those, counted dead
        int coinsPaid = 0;         ///< coins its settlement paid (the reward taken)
        double adSeconds = 0.0;    ///< real seconds with an ad on screen from the win to leaving
    };

    /// How the run ended, for the summary.
    enum class End : std::uint8_t { Running, Levels, MaxFrames, Quit };

    /// Records a run started with `seed`.
    explicit RunRecorder(std::uint64_t seed) : m_Seed(seed) {}

    /// Looks at the game after each frame: a level starting, a level won, a won level left.
    void AfterFrame();

    /// Levels won and then left through their settlement (the reward taken, the next level ahead).
    int LevelsCompleted() const { return m_LevelsCompleted; }
    int LevelsWon() const;
    const std::vector<Level>& Levels() const { return m_Levels; }
    std::int64_t Frames() const { return m_Frames; }

    /// Says how the run ended (written into the summary).
    void SetEnd(End end) { m_End = end; }

    /// The summary as JSON (levels won, per-level figures, coins, shown level); nothing of the
    /// wall clock, so two runs with the same seed give the same text.
    nlohmann::json ToJson() const;

    /// Writes the summary to `path` through a temporary file beside it and a rename, so that a reader
    /// never sees half of it. False with `error` naming the file and the cause.
    bool Write(const std::filesystem::path& path, std::string& error) const;

    /// Checks that `path` can be written (by writing and removing the temporary file), so that a long
    /// run does not find out at its end. False with `error` as for Write.
    static bool CheckWritable(const std::filesystem::path& path, std::string& error);

private:
    std::uint64_t m_Seed;
    std::int64_t m_Frames = 0;
    double m_GameSeconds = 0.0;
    std::vector<Level> m_Levels;
    bool m_InLevel = false;      // a level has started and not yet been left
    bool m_LeftCounted = false;  // the current won level's departure is counted
    int m_LevelsCompleted = 0;
    int m_Coins = 0;
    int m_CoinsAtWin = 0;
    int m_ShownLevel = 0;
    End m_End = End::Running;
};

}  // namespace tervane::app
