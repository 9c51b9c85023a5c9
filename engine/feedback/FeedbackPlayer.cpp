/*
 * Runs named lists of timed steps as coroutines on the engine's scheduler and hands each step to
 * the sink. Play starts RunSteps under a fresh generation number, which is checked before each
 * Fire. A time-scale step leaves an entry in m_TimeScales and a second routine that ends it; a
 * looping sound leaves its handle in m_HeldSounds. Entries in both lists can outlast RunSteps, so
 * stopping means cancelling routines and then emptying the lists through the sink.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include "engine/core/Engine.h"
#include "engine/feedback/IFeedbackSink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/SequenceWait.h"
#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace engine {

namespace {
// Matches the scheduler's own tolerance: a step this close to due takes effect without waiting.
constexpr double StepTolerance = 1e-5;
}  // namespace

FeedbackPlayer::FeedbackPlayer() = default;

FeedbackPlayer::~FeedbackPlayer() {
    // Normally OnDisable or OnDestroy has stopped everything already; this covers a player torn
    // down outside the world's lifecycle, whose routines must not outlive it.
    if (Engine* engine = Engine::Current()) {
        engine->Sequences().StopAll(Owner());
    }
}

// The generation counters survive the clear, so a run of an old sequence cannot match a new one of
// the same name.
void FeedbackPlayer::Apply(const FeedbackPlayerSettings& settings) {
    StopAll();
    m_Sequences.clear();
    for (const auto& [name, sequence] : settings.sequences) {
        m_Sequences.emplace(name, sequence);
    }
}

void FeedbackPlayer::SetSequence(const std::string& name, FeedbackSequence sequence) {
    Stop(name);
    m_Sequences.insert_or_assign(name, std::move(sequence));
}

void FeedbackPlayer::Play(const std::string& name) {
    if (!IsActiveAndEnabled()) {
        spdlog::debug("FeedbackPlayer on '{}': '{}' not played, the player is not active",
                      GetGameObject()->GetName(), name);
        return;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        ReportOnce("", "no engine root is running, so no feedback plays");
        return;
    }
    const auto sequence = m_Sequences.find(name);
    if (sequence == m_Sequences.end()) {
        std::string message = "has no feedback sequence '";
        message.append(name).append("'; the play request is ignored");
        std::string key = "missing:";
        key.append(name);
        ReportOnce(key, message);
        return;
    }
    Stop(name);
    const std::uint64_t generation = ++m_Generations[name];
    // The routine gets its own copies of the name and steps, because the stored sequence may be
    // replaced before the run ends.
    engine->Sequences().Start(Owner(), RoutineName(name),
                              RunSteps(this, &engine->GetTime(), name, sequence->second.steps, generation));
}

void FeedbackPlayer::Stop(const std::string& name) {
    if (const auto generation = m_Generations.find(name); generation != m_Generations.end()) {
        ++generation->second;
    }
    if (Engine* engine = Engine::Current()) {
        // Reaches only the step routine; restore routines are started without a name, so
        // EndTimeScales stops them by id.
        engine->Sequences().Stop(Owner(), RoutineName(name));
    }
    EndTimeScales(&name);
    EndSounds(&name);
}

void FeedbackPlayer::StopAll() {
    for (auto& [name, generation] : m_Generations) {
        ++generation;
    }
    if (Engine* engine = Engine::Current()) {
        // Cancels the restore routines too, as they share the owner, so the speeds must be put
        // back from m_TimeScales below.
        engine->Sequences().StopAll(Owner());
    }
    EndTimeScales(nullptr);
    EndSounds(nullptr);
}

// The step routine ends right after firing its last step, so an effect or sound begun by that step
// has to be looked up in the lists.
bool FeedbackPlayer::IsPlaying(const std::string& name) const {
    Engine* engine = Engine::Current();
    if (engine != nullptr && engine->Sequences().IsRunning(Owner(), RoutineName(name))) {
        return true;
    }
    return std::any_of(m_TimeScales.begin(), m_TimeScales.end(),
                       [&](const TimeScaleEffect& effect) { return effect.sequence == name; }) ||
           std::any_of(m_HeldSounds.begin(), m_HeldSounds.end(),
                       [&](const HeldSound& sound) { return sound.sequence == name; });
}

// The engine's disabled hook stops only the routines; speeds and looping sounds are given back
// here.
void FeedbackPlayer::OnDisable() {
    StopAll();
}

void FeedbackPlayer::OnDestroy() {
    StopAll();
}

Routine FeedbackPlayer::RunSteps(FeedbackPlayer* player, const Time* clock, std::string name,
                                 std::vector<FeedbackStep> steps, std::uint64_t generation) {
    // Each step waits for its own time from the start rather than for the gap since the step
    // before, so frame rounding does not pile up along a long sequence.
    const double start = clock->TimeSinceStart();
    for (const FeedbackStep& step : steps) {
        // With a start of 2.0 and steps at 0.5 and 1.0, a first step that wakes late at 2.51
        // leaves 0.49 to wait, so the second is still due at 3.0. A step listed after a
        // later-timed one gets a negative remainder and fires at once, so the list should be in
        // time order.
        const double remaining = start + step.time - clock->TimeSinceStart();
        if (remaining > StepTolerance) {
            co_await WaitForSeconds(static_cast<float>(remaining));
        }
        if (!player->IsCurrent(name, generation)) {
            co_return;
        }
        player->Fire(name, step);
    }
}

Routine FeedbackPlayer::RestoreAfter(FeedbackPlayer* player, std::uint64_t effect, float realSeconds) {
    co_await WaitForSecondsRealtime(realSeconds);
    player->EndTimeScale(effect);
}

const void* FeedbackPlayer::Owner() const {
    // The key the engine stops a disabled behaviour's sequences by.
    return static_cast<const Behaviour*>(this);
}

bool FeedbackPlayer::IsCurrent(const std::string& sequence, std::uint64_t generation) const {
    const auto found = m_Generations.find(sequence);
    return found != m_Generations.end() && found->second == generation;
}

std::string FeedbackPlayer::RoutineName(const std::string& sequence) {
    std::string name = "Feedback:";
    name.append(sequence);
    return name;
}

// Nothing empties m_Reported, so each key warns once in the player's lifetime; key prefixes keep
// the kinds of message apart.
void FeedbackPlayer::ReportOnce(const std::string& key, const std::string& message) {
    if (m_Reported.insert(key).second) {
        spdlog::warn("FeedbackPlayer on '{}': {}", GetGameObject()->GetName(), message);
    }
}

void FeedbackPlayer::Fire(const std::string& sequence, const FeedbackStep& step) {
    if (m_Sink == nullptr) {
        ReportOnce("sink", "has no feedback sink; its steps take no effect");
        return;
    }
    std::visit(
        [&](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, FeedbackSound>) {
                if (const int handle = m_Sink->PlaySound(action); handle != 0) {
                    m_HeldSounds.push_back({sequence, handle});
                }
            } else if constexpr (std::is_same_v<Action, FeedbackBurst>) {
                Transform* at = GetTransform()->Find(action.at);
                if (at == nullptr) {
                    std::string message = "sequence '";
                    message.append(sequence).append("' bursts at '").append(action.at);
                    message.append("', which is not below it; that burst is skipped");
                    std::string key = "burst:";
                    // The newline keeps pairs distinct: "run" with "hoof" and "runh" with "oof"
                    // would otherwise share a key.
                    key.append(sequence).append("\n").append(action.at);
                    ReportOnce(key, message);
                    return;
                }
                m_Sink->Burst(action, *at);
            } else if constexpr (std::is_same_v<Action, FeedbackShake>) {
                m_Sink->Shake(action);
            } else if constexpr (std::is_same_v<Action, FeedbackHaptic>) {
                m_Sink->Haptic(action.type);
            } else {
                // Takes the one remaining action type; a new type in the variant needs its own
                // branch above.
                BeginTimeScale(sequence, action);
            }
        },
        step.action);
}

// Uses the sink unchecked, relying on Fire having returned early when it is null.
void FeedbackPlayer::BeginTimeScale(const std::string& sequence, const FeedbackTimeScale& effect) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    m_Sink->SetTimeScale(effect.scale);
    const std::uint64_t id = ++m_LastEffect;
    m_TimeScales.push_back({id, sequence, effect.restore, {}});
    // The entry must be in the list before this call, since a routine may run at once and end its
    // own effect. For the same reason the id is stored by searching again: the entry may be gone
    // or the vector reallocated.
    const SequenceId routine = engine->Sequences().Start(Owner(), RestoreAfter(this, id, effect.duration));
    for (TimeScaleEffect& active : m_TimeScales) {
        if (active.id == id) {
            active.routine = routine;
        }
    }
}

void FeedbackPlayer::EndTimeScale(std::uint64_t effect) {
    const auto found = std::find_if(m_TimeScales.begin(), m_TimeScales.end(),
                                    [effect](const TimeScaleEffect& active) { return active.id == effect; });
    if (found == m_TimeScales.end()) {
        return;
    }
    // Copied out because the erase invalidates the iterator; erasing first also means the sink is
    // called with the list already up to date.
    const float restore = found->restore;
    m_TimeScales.erase(found);
    if (m_Sink != nullptr) {
        m_Sink->SetTimeScale(restore);
    }
}

void FeedbackPlayer::EndTimeScales(const std::string* sequence) {
    // Entries are moved out before the sink is called, so a call back into the player cannot
    // disturb the loop. Restores run in the order the effects began: with restore speeds 1.0 and
    // then 0.5, the game ends at 0.5.
    std::vector<TimeScaleEffect> ending;
    for (auto effect = m_TimeScales.begin(); effect != m_TimeScales.end();) {
        if (sequence == nullptr || effect->sequence == *sequence) {
            ending.push_back(std::move(*effect));
            effect = m_TimeScales.erase(effect);
        } else {
            ++effect;
        }
    }
    Engine* engine = Engine::Current();
    for (const TimeScaleEffect& effect : ending) {
        if (engine != nullptr) {
            engine->Sequences().Stop(effect.routine);
        }
        if (m_Sink != nullptr) {
            m_Sink->SetTimeScale(effect.restore);
        }
    }
}

// Handles leave the list even when there is no sink to stop them, and before StopSound is called
// for them.
void FeedbackPlayer::EndSounds(const std::string* sequence) {
    std::vector<int> ending;
    std::erase_if(m_HeldSounds, [&](const HeldSound& sound) {
        if (sequence != nullptr && sound.sequence != *sequence) {
            return false;
        }
        ending.push_back(sound.handle);
        return true;
    });
    if (m_Sink == nullptr) {
        return;
    }
    for (const int handle : ending) {
        m_Sink->StopSound(handle);
    }
}

}  // namespace engine
