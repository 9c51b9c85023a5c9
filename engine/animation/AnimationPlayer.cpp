/*
 * Plays one clip at a time on its object and the nodes below, fading from whatever pose they hold
 * at the switch. Play binds the clip's tracks to nodes, records where the fade starts and writes a
 * first pose; each Update then moves the clock, writes the pose and raises the events passed.
 * Bindings and fade entries refer to m_Nodes by index, so the list may be reordered only in
 * Rebind, which rebuilds them. m_Plays changes with each clip switch and each Stop, which tells
 * event dispatch that a handler has changed the playback.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::Play(const ClipEntry& entry) {
    // IsPlaying compares just the clip, so asking for the current one again does nothing, even if
    // it has finished or the entry's speed, fade or events differ. Call Stop first to play it
    // again.
    if (entry.IsEmpty() || IsPlaying(entry)) {
        return;
    }
    const Binding& binding = Bind(entry.clip);
    // Must be read before m_CurrentBinding and m_FadeFrom change, as both tell which nodes the old
    // playback still moves.
    const std::vector<int> previous = ControlledNodes();
    RememberCurrent();

    m_Current = entry;
    m_CurrentBinding = &binding;
    m_Time = 0.0;
    m_Finished = false;
    if (entry.fadeMode == FadeMode::Continue) {
        // A clip that had finished resumes as finished, so its end events are not raised a second
        // time.
        if (const auto resume = m_Resume.find(entry.clip.get()); resume != m_Resume.end()) {
            m_Time = resume->second.time;
            m_Finished = resume->second.finished;
        }
    }
    m_CurrentEvents = entry.clip->events;
    m_CurrentEvents.insert(m_CurrentEvents.end(), entry.events.begin(), entry.events.end());
    // Stability keeps the clip's own events ahead of the entry's at equal times.
    std::stable_sort(m_CurrentEvents.begin(), m_CurrentEvents.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    ++m_Plays;

    m_FadeFrom.clear();
    std::vector<int> involved = previous;
    for (int node : binding.nodes) {
        if (node >= 0 && std::find(involved.begin(), involved.end(), node) == involved.end()) {
            involved.push_back(node);
        }
    }
    if (entry.fadeDuration > 0.0f) {
        m_FadeElapsed = 0.0f;
        m_FadeDuration = entry.fadeDuration;
        // Starting from the poses held now keeps an interrupted fade from jumping. Nodes only the
        // old clip moved are included, so that ApplyPose can lead them back to rest.
        for (int node : involved) {
            if (const Transform* transform = m_Nodes[node].transform.Get()) {
                m_FadeFrom.emplace_back(node, LocalPose::Read(*transform));
            }
        }
    } else {
        // Nodes only the old clip moved go straight back to rest, as a fade would have taken them.
        for (int node : previous) {
            const bool kept =
                std::find(binding.nodes.begin(), binding.nodes.end(), node) != binding.nodes.end();
            Transform* transform = m_Nodes[node].transform.Get();
            if (!kept && transform != nullptr) {
                m_Nodes[node].rest.Write(*transform);
            }
        }
    }
    // Without a fade, the new clip shows at once instead of after the next Update.
    ApplyPose();
}

// Leaves the nodes in the pose they hold, even in mid-fade, and keeps the position for a later
// FadeMode::Continue.
void AnimationPlayer::Stop() {
    RememberCurrent();
    m_Current.reset();
    m_CurrentBinding = nullptr;
    m_CurrentEvents.clear();
    m_FadeFrom.clear();
    m_Time = 0.0;
    m_Finished = false;
    ++m_Plays;
}

bool AnimationPlayer::IsPlaying(const ClipEntry& entry) const {
    return m_Current && entry.clip != nullptr && m_Current->clip == entry.clip;
}

float AnimationPlayer::NormalizedTime() const {
    if (!m_Current) {
        return 0.0f;
    }
    const double length = m_Current->clip->length;
    if (length <= 0.0) {
        return 1.0f;
    }
    const double normalized = m_Time / length;
    // A looping clip counts its passes: 5 s into a 2 s clip gives 2.5. Others stop at 1.
    return static_cast<float>(m_Current->clip->loop ? normalized : std::min(normalized, 1.0));
}

void AnimationPlayer::SetEventHandler(const std::string& function, std::function<void()> handler) {
    if (handler) {
        m_Handlers[function] = std::move(handler);
    } else {
        m_Handlers.erase(function);
    }
}

void AnimationPlayer::Rebind() {
    if (IsFading()) {
        // Indices into the node list are about to change: land the fade on its final pose first.
        m_FadeElapsed = m_FadeDuration;
        ApplyPose();
    }
    std::vector<Node> known = std::move(m_Nodes);
    m_Nodes.clear();
    // Surviving nodes keep their recorded rest pose; reading it again here would take an animated
    // pose for rest.
    for (Node& node : known) {
        if (node.transform) {
            m_Nodes.push_back(std::move(node));
        }
    }
    m_Bindings.clear();
    m_CurrentBinding = nullptr;
    m_FadeFrom.clear();
    if (m_Current) {
        m_CurrentBinding = &Bind(m_Current->clip);
        ApplyPose();
    }
}

void AnimationPlayer::Update() {
    const Engine* engine = Engine::Current();
    if (engine == nullptr) {
        if (!m_ReportedNoEngine) {
            spdlog::error("AnimationPlayer on '{}': no engine root is running, so nothing is animated",
                          ObjectName());
            m_ReportedNoEngine = true;
        }
        return;
    }
    Advance(engine->GetTime().DeltaTime());
}

const AnimationPlayer::Binding& AnimationPlayer::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    if (const auto found = m_Bindings.find(clip.get()); found != m_Bindings.end()) {
        return found->second;
    }
    Binding binding;
    binding.clip = clip;
    for (const ClipTrack& track : clip->tracks) {
        Transform* transform = GetTransform()->Find(track.path);
        if (transform == nullptr) {
            spdlog::warn(
                "AnimationPlayer on '{}': clip '{}' animates '{}', which is not below it; that track is "
                "ignored",
                ObjectName(), clip->name, track.path);
            // The placeholder keeps nodes parallel to the clip's tracks, which ApplyPose indexes
            // by track number.
            binding.nodes.push_back(-1);
            continue;
        }
        binding.nodes.push_back(NodeIndex(transform));
    }
    return m_Bindings.emplace(clip.get(), std::move(binding)).first->second;
}

// Clips that animate the same transform share one index and one rest pose. Rest is whatever the
// transform holds when first met, so Play binds a clip before writing any of its poses.
int AnimationPlayer::NodeIndex(Transform* transform) {
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i].transform.Get() == transform) {
            return static_cast<int>(i);
        }
    }
    m_Nodes.push_back({Handle<Transform>(transform), LocalPose::Read(*transform)});
    return static_cast<int>(m_Nodes.size() - 1);
}

std::vector<int> AnimationPlayer::ControlledNodes() const {
    std::vector<int> nodes;
    // Nodes still fading back to rest count as controlled, though the current clip may not move
    // them.
    for (const auto& [node, pose] : m_FadeFrom) {
        nodes.push_back(node);
    }
    if (m_CurrentBinding != nullptr) {
        for (int node : m_CurrentBinding->nodes) {
            if (node >= 0 && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

void AnimationPlayer::RememberCurrent() {
    if (m_Current) {
        m_Resume[m_Current->clip.get()] = Resume{m_Current->clip, m_Time, m_Finished};
    }
}

void AnimationPlayer::Advance(float deltaSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!m_Current || !(deltaSeconds > 0.0f)) {
        return;
    }
    const AnimationClip& clip = *m_Current->clip;
    const double from = m_Time;
    double to = from + static_cast<double>(deltaSeconds) * std::max(0.0f, m_Current->speed);
    bool reachedEnd = false;
    if (!clip.loop && to >= clip.length) {
        to = clip.length;
        // True only for the step that first arrives: a 1 s clip at 0.9 s stepped by 0.2 s is held
        // at 1 s, and later steps report false.
        reachedEnd = !m_Finished;
        m_Finished = true;
    }
    m_Time = to;
    const bool fading = IsFading();
    if (fading) {
        // The fade ignores the entry's speed, so a clip at speed 0 still fades in fully.
        m_FadeElapsed += deltaSeconds;
    }
    if (fading || to != from) {
        ApplyPose();
    }
    // Raised last, so that handlers see the new time and pose, and because one may switch the clip
    // or destroy this player.
    Raise(EventsPassed(from, to, reachedEnd));
}

void AnimationPlayer::ApplyPose() {
    if (!m_Current || m_CurrentBinding == nullptr) {
        return;
    }
    const AnimationClip& clip = *m_Current->clip;
    // A looping 2 s clip at 5 s is sampled at 1 s.
    const float sampleTime =
        static_cast<float>(clip.loop ? std::fmod(m_Time, static_cast<double>(clip.length))
                                     : std::min(m_Time, double{clip.length}));
    const float weight = IsFading() ? std::min(1.0f, m_FadeElapsed / m_FadeDuration) : 1.0f;

    std::vector<char> written(m_Nodes.size(), 0);
    for (std::size_t track = 0; track < clip.tracks.size(); ++track) {
        const int node = m_CurrentBinding->nodes[track];
        Transform* transform = node >= 0 ? m_Nodes[node].transform.Get() : nullptr;
        if (transform == nullptr) {
            continue;
        }
        // Starting from rest gives channels the track lacks their rest value instead of one left
        // by an earlier clip.
        LocalPose pose = m_Nodes[node].rest;
        clip.tracks[track].Sample(sampleTime, pose);
        const auto from = std::find_if(m_FadeFrom.begin(), m_FadeFrom.end(),
                                       [node](const auto& faded) { return faded.first == node; });
        if (from != m_FadeFrom.end()) {
            pose = LocalPose::Blend(from->second, pose, weight);
        }
        pose.Write(*transform);
        written[node] = 1;
    }
    // Nodes in the fade that this clip did not write go to rest at the same weight.
    for (const auto& [node, pose] : m_FadeFrom) {
        Transform* transform = m_Nodes[node].transform.Get();
        if (!written[node] && transform != nullptr) {
            LocalPose::Blend(pose, m_Nodes[node].rest, weight).Write(*transform);
        }
    }
    if (weight >= 1.0f) {
        m_FadeFrom.clear();
    }
}

std::vector<std::string> AnimationPlayer::EventsPassed(double from, double to, bool reachedEnd) const {
    std::vector<std::string> functions;
    const double length = m_Current->clip->length;
    if (!m_Current->clip->loop) {
        for (const ClipEvent& event : m_CurrentEvents) {
            const double time = event.time;
            // The range is half open, so an event at 0.5 s is skipped by the step ending there and
            // raised by the one starting there. The step that reaches the end includes it, as no
            // later one would.
            if (time >= from && (time < to || (reachedEnd && time <= to))) {
                functions.push_back(event.function);
            }
        }
        return functions;
    }
    // Pass k of a looping clip covers [k * length, (k + 1) * length); an event at the very end of a
    // pass belongs to the pass before the one `from` lies in.
    const auto firstPass = static_cast<long long>(std::max(0.0, std::floor(from / length) - 1.0));
    const auto lastPass = static_cast<long long>(std::floor(to / length));
    // With length 2, a step from 3.9 to 4.1 checks passes 0 to 2: an event at 2 is raised for pass
    // 1, then an event at 0 for pass 2, both at 4.0.
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : m_CurrentEvents) {
            const double time = static_cast<double>(pass) * length + event.time;
            if (time >= from && time < to) {
                functions.push_back(event.function);
            }
        }
    }
    return functions;
}

void AnimationPlayer::Raise(const std::vector<std::string>& functions) {
    if (functions.empty()) {
        return;
    }
    // After each handler, a destroyed player or a changed play count drops the remaining events.
    // The clip name is copied because Stop clears m_Current.
    const Handle<AnimationPlayer> self(this);
    const std::uint64_t plays = m_Plays;
    const std::string clipName = m_Current->clip->name;
    for (const std::string& function : functions) {
        Dispatch(function, clipName);
        if (!self || m_Plays != plays) {
            return;
        }
    }
}

void AnimationPlayer::Dispatch(const std::string& function, const std::string& clipName) {
    if (const auto handler = m_Handlers.find(function); handler != m_Handlers.end()) {
        // A copy: the handler may replace or remove itself.
        const std::function<void()> call = handler->second;
        call();
        return;
    }
    // Asked only when no handler has the name; returning false leads to the warning, given once
    // per event name.
    if (m_ReceiverLifetime && m_Receiver != nullptr && m_Receiver->OnClipEvent(function)) {
        return;
    }
    if (m_ReportedUnhandled.insert(function).second) {
        spdlog::warn("AnimationPlayer on '{}': clip '{}' raised event '{}', which nothing handles; ignored",
                     ObjectName(), clipName, function);
    }
}

const std::string& AnimationPlayer::ObjectName() const {
    return GetGameObject()->GetName();
}

}  // namespace engine
