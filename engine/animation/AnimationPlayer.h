#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipEntry.h"
#include "engine/animation/IClipEventReceiver.h"
#include "engine/animation/LocalPose.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;

/// Plays clip entries on the model below its object: each clip track keys the local transform of
/// the node at its path (relative to this object), resolved once per clip.
///
/// Timing: the player advances in Update, on scaled game time (`Time::DeltaTime()` of the engine
/// root) times the entry's speed. So game logic that runs before the behaviours' updates (entities,
/// state machines) sees its play requests take effect in the same frame, and late updates (cameras,
/// followers) see the sampled pose. At time scale 0 nothing moves and no event fires.
///
/// Switching: `Play` of another entry cross-fades from the pose the nodes have at that moment to the
/// new clip over the entry's fade duration (linearly, in game seconds, not scaled by the speed);
/// nodes the new clip does not animate fade back to their rest pose (their local pose when the player
/// first bound them) and are then left alone. A fade duration of 0 switches at once. The clip that is
/// left stops where it is: it raises no more events. `Play` of the entry that is already playing (the
/// same clip) continues it: no restart, and a fade in progress goes on.
///
/// Events: each event fires once each time playback passes its time, in time order: for a looping
/// clip once per loop; an event exactly at a clip's end fires when a one-shot clip reaches it. An
/// event at the very time playback starts (0, or where a "continue" entry resumes) fires with the
/// first advance; events before a resumed start are skipped for that pass. If a handler plays
/// another entry or stops the player, the old clip's remaining events of that frame are dropped.
/// Handlers are looked up by name: first those set with `SetEventHandler`, then the receiver; a name
/// neither knows is logged once per player and ignored.
///
/// Missing nodes (a track whose path names no node) are logged once per clip with the clip and the
/// path, and that track is ignored. A node destroyed later is skipped silently.
class AnimationPlayer final : public Behaviour {
public:
    AnimationPlayer();
    ~AnimationPlayer() override;

    /// Plays `entry` as described above; an empty entry plays nothing.
    void Play(const ClipEntry& entry);
    /// Stops playback, leaving the nodes in their current pose. `CurrentEntry()` becomes null.
    void Stop();

    /// True when `entry`'s clip is the one playing (a finished one-shot still counts until another
    /// entry is played or the player is stopped). Always false for an empty entry.
    bool IsPlaying(const ClipEntry& entry) const;
    /// The entry playing, or null.
    const ClipEntry* CurrentEntry() const { return m_Current ? &*m_Current : nullptr; }
    /// Seconds played into the current clip, counting every loop (0 when nothing plays).
    double CurrentTime() const { return m_Time; }
    /// Played time over the clip's length: grows past 1 with every loop of a looping clip, stays at 1
    /// once a one-shot has ended (a clip of length 0 reads 1); 0 when nothing plays.
    float NormalizedTime() const;
    /// True while a cross-fade to the current clip is under way.
    bool IsFading() const { return !m_FadeFrom.empty(); }

    /// Calls `handler` for events named `function`; an empty handler removes the name's handler.
    void SetEventHandler(const std::string& function, std::function<void()> handler);

    /// Sends events that have no handler of their own to `receiver`; null clears it. The receiver is
    /// held weakly: once destroyed it is ignored.
    template <class Receiver>
    requires std::derived_from<Receiver, Object> && std::derived_from<Receiver, IClipEventReceiver>
    void SetEventReceiver(Receiver* receiver) {
        m_ReceiverLifetime = Handle<Object>(receiver);
        m_Receiver = receiver;
    }

    /// Resolves every clip's node paths again (after the model's hierarchy changed). A fade in
    /// progress jumps to its end; known nodes keep their rest poses.
    void Rebind();

protected:
    void Update() override;

private:
    struct Node {
        Handle<Transform> transform;
        LocalPose rest;
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> nodes;  // per track: index into m_Nodes, or -1 for a missing node
    };
    struct Resume {
        std::shared_ptr<const AnimationClip> clip;  // keeps the key's address from being reused
        double time = 0.0;
        bool finished = false;
    };

    const Binding& Bind(const std::shared_ptr<const AnimationClip>& clip);
    int NodeIndex(Transform* transform);
    std::vector<int> ControlledNodes() const;
    void RememberCurrent();
    void Advance(float deltaSeconds);
    void ApplyPose();
    std::vector<std::string> EventsPassed(double from, double to, bool reachedEnd) const;
    void Raise(const std::vector<std::string>& functions);
    void Dispatch(const std::string& function, const std::string& clipName);
    const std::string& ObjectName() const;

    std::vector<Node> m_Nodes;
    std::unordered_map<const AnimationClip*, Binding> m_Bindings;
    std::unordered_map<const AnimationClip*, Resume> m_Resume;

    std::optional<ClipEntry> m_Current;
    const Binding* m_CurrentBinding = nullptr;
    std::vector<ClipEvent> m_CurrentEvents;  // the clip's and the entry's, ordered by time
    double m_Time = 0.0;
    bool m_Finished = false;    // a one-shot that has reached its end (and raised its end events)
    std::uint64_t m_Plays = 0;  // changes with every Play and Stop, to notice them during events

    std::vector<std::pair<int, LocalPose>> m_FadeFrom;  // node and its pose when the fade began
    float m_FadeElapsed = 0.0f;
    float m_FadeDuration = 0.0f;

    std::map<std::string, std::function<void()>, std::less<>> m_Handlers;
    Handle<Object> m_ReceiverLifetime;
    IClipEventReceiver* m_Receiver = nullptr;
    std::set<std::string, std::less<>> m_ReportedUnhandled;
    bool m_ReportedNoEngine = false;
};

}  // namespace engine
