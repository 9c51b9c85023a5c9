#pragma once

#include "engine/scene/Component.h"

#include <cstddef>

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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;

    bool m_Enabled = true;
    // Lifecycle bookkeeping kept by the World so that each callback pairs up exactly once.
    bool m_Awoken = false;
    bool m_Live = false;  // OnEnable called and OnDisable not yet
    bool m_Started = false;
    bool m_Destroying = false;
    bool m_DestroyCalled = false;
    std::size_t m_WorldIndex = 0;
};

}  // namespace engine
