#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

/// Marks a canvas as taking pointer input: only graphics whose nearest canvas has an enabled raycaster
/// can be hit. A nested canvas needs its own; its parent's does not reach into it.
class GraphicRaycaster final : public Behaviour {
public:
    ~GraphicRaycaster() override;
};

}  // namespace engine::ui
