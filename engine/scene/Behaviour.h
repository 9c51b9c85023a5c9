#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class World;

/// A component with an enabled flag and lifecycle callbacks driven by the World.
///
/// Awake runs once, the first time the object is active in the hierarchy (even when disabled).
/// OnEnable / OnDisable bracket each span of being active-and-enabled. Start runs once, before the
/// first FixedUpdate or Update after the behaviour first became active-and-enabled. OnDestroy runs when
/// the behaviour (or its object) is destroyed, if Awake ran.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// The behaviour's own flag; defaults to true.
    bool IsEnabled() const { return m_Enabled; }

    /// Sets the own flag; calls OnEnable or OnDisable at once if active-and-enabled changes.
    void SetEnabled(bool enabled);

    /// Enabled, and the object is active in the hierarchy and not being destroyed.
    bool IsActiveAndEnabled() const;

    /// Called by the physics layer when another collider starts touching this object's trigger.
    virtual void OnTriggerEnter(Component* other);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most behaviours leave these three alone; the first call of one that is not overridden tells
    // the World, which then stops calling it for this behaviour.
    virtual void FixedUpdate() { m_UnusedPhases |= FixedUpdatePhase; }
    virtual void Update() { m_UnusedPhases |= UpdatePhase; }
    virtual void LateUpdate() { m_UnusedPhases |= LateUpdatePhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;

    static constexpr std::uint8_t FixedUpdatePhase = 1;
    static constexpr std::uint8_t UpdatePhase = 2;
    static constexpr std::uint8_t LateUpdatePhase = 4;

    bool m_Enabled = true;
    // Lifecycle bookkeeping kept by the World so that each callback pairs up exactly once.
    bool m_Awoken = false;
    bool m_Live = false;  // OnEnable called and OnDisable not yet
    bool m_Started = false;
    bool m_Destroying = false;
    bool m_DestroyCalled = false;
    std::uint8_t m_UnusedPhases = 0;
    // Place in each of the World's behaviour lists; NotListed once out of it.
    std::array<std::size_t, 4> m_ListIndex{};
};

}  // namespace engine
