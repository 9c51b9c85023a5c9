#pragma once

#include "engine/feedback/FeedbackPlayerSettings.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceId.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class IFeedbackSink;
class Time;

/// Holds a character's named feedback sequences and plays them: each step takes effect through the
/// sink at its time after `Play`, counted in scaled game time on the engine's timed sequences (so
/// steps stretch under slow motion and wait while the game is paused). A time-scale step sets the
/// game speed and restores it after its duration in real time, so that it ends even while slowed.
///
/// - Playing a sequence that is already playing restarts it (after stopping it as below).
/// - Stopping a sequence cancels its pending steps and ends its time-scale effects at once, setting
///   each one's restore speed, so that a stopped sequence never leaves the game slowed. It also stops
///   the looping sounds it started (those the sink returned a handle for), so that a run's hoof beats
///   last as long as the run. Disabling or destroying the player stops everything the same way.
/// - Effects of different sequences overlap freely; the last speed set wins.
/// - A burst whose node path names nothing is logged once per sequence and path and skipped. A play
///   request for a name the player does not hold is logged once per name.
class FeedbackPlayer final : public Behaviour {
public:
    FeedbackPlayer();
    ~FeedbackPlayer() override;

    /// Replaces every sequence with those of `settings` (running ones are stopped first).
    void Apply(const FeedbackPlayerSettings& settings);
    /// Adds or replaces the sequence called `name` (stopping it first if it is running).
    void SetSequence(const std::string& name, FeedbackSequence sequence);
    /// True when the player holds a sequence called `name`.
    bool HasSequence(const std::string& name) const { return m_Sequences.contains(name); }

    /// Where the steps take effect; observed, so it must outlive the player or be reset to null.
    /// Without a sink, steps run but take no effect (logged once).
    void SetSink(IFeedbackSink* sink) { m_Sink = sink; }

    /// Starts the sequence (steps due at time 0 take effect before this returns). Ignored while the
    /// player is not active and enabled.
    void Play(const std::string& name);
    /// Stops the sequence: pending steps are dropped, time-scale effects restored now.
    void Stop(const std::string& name);
    /// Stops every sequence.
    void StopAll();
    /// True from `Play` until its last step has run, its time-scale effects have ended and no looping
    /// sound of it plays.
    bool IsPlaying(const std::string& name) const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TimeScaleEffect {
        std::uint64_t id = 0;
        std::string sequence;
        float restore = 1.0f;
        SequenceId routine;
    };

    static Routine RunSteps(FeedbackPlayer* player, const Time* clock, std::string name,
                            std::vector<FeedbackStep> steps, std::uint64_t generation);
    static Routine RestoreAfter(FeedbackPlayer* player, std::uint64_t effect, float realSeconds);

    const void* Owner() const;
    bool IsCurrent(const std::string& sequence, std::uint64_t generation) const;
    void ReportOnce(const std::string& key, const std::string& message);
    static std::string RoutineName(const std::string& sequence);
    void Fire(const std::string& sequence, const FeedbackStep& step);
    void BeginTimeScale(const std::string& sequence, const FeedbackTimeScale& effect);
    void EndTimeScale(std::uint64_t effect);
    void EndTimeScales(const std::string* sequence);
    // Stops the looping sounds of `sequence`, or of every sequence when null.
    void EndSounds(const std::string* sequence);

    std::map<std::string, FeedbackSequence, std::less<>> m_Sequences;
    // Bumped by every Play and Stop of a name, so that a run that was stopped while one of its steps
    // was taking effect does not go on with the steps due at the same moment.
    std::map<std::string, std::uint64_t, std::less<>> m_Generations;
    struct HeldSound {
        std::string sequence;
        int handle = 0;
    };

    std::vector<TimeScaleEffect> m_TimeScales;  // in the order they began
    std::vector<HeldSound> m_HeldSounds;        // looping sounds, until their sequence stops
    std::uint64_t m_LastEffect = 0;
    IFeedbackSink* m_Sink = nullptr;
    std::set<std::string, std::less<>> m_Reported;
};

}  // namespace engine
