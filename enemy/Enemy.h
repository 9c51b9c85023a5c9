#pragma once

#include "entity/Entity.h"

namespace tervane {

/// Base of the enemies (leaders and foot soldiers): they join the level's enemy group when set up,
/// start moving on `Play`, and die when the rider's lance touches them.
class Enemy : public Entity {
public:
    /// Whether the enemy has been struck down.
    virtual bool IsDeath() const { return m_IsDeath; }
    /// Starts moving (the level has started).
    virtual void Play() {}
    /// Falls off the rider's lance (the rider throws its load off).
    virtual void ThrowOff() {}

protected:
    void SetDeath(bool death) { m_IsDeath = death; }

private:
    bool m_IsDeath = false;
};

}  // namespace tervane
